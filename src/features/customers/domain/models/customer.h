#pragma once

#include "features/customers/domain/models/customer_type.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <memory>
#include <optional>

namespace tavrino {

// The editable texts of a customer; a member that is set replaces the record's text in copyWith.
struct CustomerEdits {
    std::optional<QString> name;
    std::optional<QString> contactPerson;
    std::optional<QString> phone;
    std::optional<QString> alternativePhone;
    std::optional<QString> email;
    std::optional<QString> taxOffice;
    std::optional<QString> taxNumber;
    std::optional<QString> billingAddress;
    std::optional<QString> notes;
};

// One customer of the signed-in company. An immutable value: copies share their data, and changes
// build a new record. The optional texts are "" when not given.
class Customer {
public:
    Customer(QString id, QString customerCode, CustomerType customerType, QString name,
        QString contactPerson, QString phone, QString alternativePhone, QString email,
        QString taxOffice, QString taxNumber, QString billingAddress, QString notes, bool isActive,
        QDateTime createdAt, QDateTime updatedAt, std::optional<QDateTime> archivedAt);

    // Throws FormatFailure for a missing required member, a member of the wrong JSON type or a
    // date that is not ISO-8601; never answers a partial record.
    static Customer fromJson(const QJsonObject &json);
    // All sixteen members, dates as ISO-8601 text ("Z" for UTC), archivedAt null when absent.
    QJsonObject toJson() const;
    // What create and update send: the type, the nine texts and isActive; never id, code or dates.
    QJsonObject toWriteBody() const;

    Customer copyWith(const CustomerEdits &edits) const;

    const QString &id() const { return d->id; }
    const QString &customerCode() const { return d->customerCode; }
    CustomerType customerType() const { return d->customerType; }
    const QString &name() const { return d->name; }
    const QString &contactPerson() const { return d->contactPerson; }
    const QString &phone() const { return d->phone; }
    const QString &alternativePhone() const { return d->alternativePhone; }
    const QString &email() const { return d->email; }
    const QString &taxOffice() const { return d->taxOffice; }
    const QString &taxNumber() const { return d->taxNumber; }
    const QString &billingAddress() const { return d->billingAddress; }
    const QString &notes() const { return d->notes; }
    bool isActive() const { return d->isActive; }
    const QDateTime &createdAt() const { return d->createdAt; }
    const QDateTime &updatedAt() const { return d->updatedAt; }
    const std::optional<QDateTime> &archivedAt() const { return d->archivedAt; }
    bool isArchived() const { return d->archivedAt.has_value(); }

    // "Arşivlendi", "Aktif" or "Pasif": being archived wins over the active flag.
    QString stateLabel() const;

    friend bool operator==(const Customer &a, const Customer &b);

private:
    struct Data {
        QString id;
        QString customerCode;
        CustomerType customerType;
        QString name;
        QString contactPerson;
        QString phone;
        QString alternativePhone;
        QString email;
        QString taxOffice;
        QString taxNumber;
        QString billingAddress;
        QString notes;
        bool isActive;
        QDateTime createdAt;
        QDateTime updatedAt;
        std::optional<QDateTime> archivedAt;
    };
    explicit Customer(std::shared_ptr<const Data> data)
        : d(std::move(data))
    {
    }

    std::shared_ptr<const Data> d;
};

} // namespace tavrino
