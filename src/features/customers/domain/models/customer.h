#pragma once

#include "core/utils/packed_texts.h"
#include "features/customers/domain/models/customer_type.h"

#include <QDateTime>
#include <QExplicitlySharedDataPointer>
#include <QJsonObject>
#include <QSharedData>
#include <QString>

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

    QString id() const { return d->texts.text(Id); }
    // The id's UTF-8 bytes as the record keeps them, or nothing (see PackedTexts::utf8).
    std::optional<QByteArrayView> idUtf8() const { return d->texts.utf8(Id); }
    QString customerCode() const { return d->texts.text(Code); }
    CustomerType customerType() const { return d->customerType; }
    QString name() const { return d->texts.text(Name); }
    QString contactPerson() const { return d->texts.text(ContactPerson); }
    QString phone() const { return d->texts.text(Phone); }
    QString alternativePhone() const { return d->texts.text(AlternativePhone); }
    QString email() const { return d->texts.text(Email); }
    QString taxOffice() const { return d->texts.text(TaxOffice); }
    QString taxNumber() const { return d->texts.text(TaxNumber); }
    QString billingAddress() const { return d->texts.text(BillingAddress); }
    QString notes() const { return d->texts.text(Notes); }
    bool isActive() const { return d->isActive; }
    QDateTime createdAt() const { return d->createdAt; }
    QDateTime updatedAt() const { return d->updatedAt; }
    std::optional<QDateTime> archivedAt() const
    {
        return d->isArchived ? std::optional<QDateTime>(d->archivedAt) : std::nullopt;
    }
    bool isArchived() const { return d->isArchived; }

    // Order two customers' codes, or phones, as QString::compare would, without building them: a
    // sort of 100,000 customers compares them often.
    static int compareCodes(const Customer &a, const Customer &b)
    {
        return PackedTexts::compare(a.d->texts, b.d->texts, Code);
    }
    static int comparePhones(const Customer &a, const Customer &b)
    {
        return PackedTexts::compare(a.d->texts, b.d->texts, Phone);
    }
    // Whether this is the customer with `id`, without building the id: a lookup walks the list.
    bool hasId(QStringView id) const { return d->texts.equals(Id, id); }

    // "Arşivlendi", "Aktif" or "Pasif": being archived wins over the active flag.
    QString stateLabel() const;

    friend bool operator==(const Customer &a, const Customer &b);

private:
    // The texts' places in the packed buffer.
    enum Text {
        Id,
        Code,
        Name,
        ContactPerson,
        Phone,
        AlternativePhone,
        Email,
        TaxOffice,
        TaxNumber,
        BillingAddress,
        Notes,
    };
    // A long list holds 100,000 of these: the eleven texts share one buffer.
    struct Data : QSharedData {
        PackedTexts texts;
        QDateTime createdAt;
        QDateTime updatedAt;
        QDateTime archivedAt;
        CustomerType customerType;
        bool isActive;
        bool isArchived;
    };
    explicit Customer(QExplicitlySharedDataPointer<const Data> data)
        : d(std::move(data))
    {
    }

    QExplicitlySharedDataPointer<const Data> d;
};

} // namespace tavrino
