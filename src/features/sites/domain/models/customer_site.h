#pragma once

#include "features/sites/domain/models/site_type.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <memory>
#include <optional>

namespace tavrino {

// The fourteen editable texts of a site; a member that is set replaces the record's text in
// copyWith.
struct CustomerSiteEdits {
    std::optional<QString> name;
    std::optional<QString> contactPerson;
    std::optional<QString> phone;
    std::optional<QString> alternativePhone;
    std::optional<QString> email;
    std::optional<QString> country;
    std::optional<QString> city;
    std::optional<QString> district;
    std::optional<QString> neighborhood;
    std::optional<QString> address;
    std::optional<QString> postalCode;
    std::optional<QString> workingHours;
    std::optional<QString> accessInstructions;
    std::optional<QString> serviceNotes;
};

// Everything a site holds; the constructor of CustomerSite takes it whole.
struct CustomerSiteFields {
    QString id;
    QString siteCode;
    QString customerId;
    QString name;
    SiteType siteType = SiteType::branch;
    QString contactPerson;
    QString phone;
    QString alternativePhone;
    QString email;
    QString country;
    QString city;
    QString district;
    QString neighborhood;
    QString address;
    QString postalCode;
    std::optional<double> latitude;
    std::optional<double> longitude;
    QString workingHours;
    QString accessInstructions;
    QString serviceNotes;
    bool isActive = true;
    QDateTime createdAt;
    QDateTime updatedAt;
    std::optional<QDateTime> archivedAt;
};

// One site or branch of a customer: where devices are installed and work is done. An immutable
// value: copies share their data. The optional texts are "" when not given; only the coordinates
// can be absent. Nothing checks that customerId names a loaded customer.
class CustomerSite {
public:
    explicit CustomerSite(CustomerSiteFields fields);

    // Throws FormatFailure for a missing required member, a member of the wrong JSON type (a
    // coordinate given as text) or a date that is not ISO-8601; never answers a partial record.
    static CustomerSite fromJson(const QJsonObject &json);
    // All twenty-four members: coordinates as numbers or null, dates as ISO-8601 text.
    QJsonObject toJson() const;
    // What create and update send: the nineteen editable members, coordinates null when absent;
    // never id, code or dates.
    QJsonObject toWriteBody() const;

    CustomerSite copyWith(const CustomerSiteEdits &edits) const;

    const CustomerSiteFields &fields() const { return *d; }
    const QString &id() const { return d->id; }
    const QString &siteCode() const { return d->siteCode; }
    const QString &customerId() const { return d->customerId; }
    const QString &name() const { return d->name; }
    SiteType siteType() const { return d->siteType; }
    const QString &contactPerson() const { return d->contactPerson; }
    const QString &phone() const { return d->phone; }
    const QString &alternativePhone() const { return d->alternativePhone; }
    const QString &email() const { return d->email; }
    const QString &country() const { return d->country; }
    const QString &city() const { return d->city; }
    const QString &district() const { return d->district; }
    const QString &neighborhood() const { return d->neighborhood; }
    const QString &address() const { return d->address; }
    const QString &postalCode() const { return d->postalCode; }
    const std::optional<double> &latitude() const { return d->latitude; }
    const std::optional<double> &longitude() const { return d->longitude; }
    const QString &workingHours() const { return d->workingHours; }
    const QString &accessInstructions() const { return d->accessInstructions; }
    const QString &serviceNotes() const { return d->serviceNotes; }
    bool isActive() const { return d->isActive; }
    const QDateTime &createdAt() const { return d->createdAt; }
    const QDateTime &updatedAt() const { return d->updatedAt; }
    const std::optional<QDateTime> &archivedAt() const { return d->archivedAt; }
    bool isArchived() const { return d->archivedAt.has_value(); }

    // "Arşivlendi", "Aktif" or "Pasif": being archived wins over the active flag.
    QString stateLabel() const;

    friend bool operator==(const CustomerSite &a, const CustomerSite &b);

private:
    explicit CustomerSite(std::shared_ptr<const CustomerSiteFields> data)
        : d(std::move(data))
    {
    }

    std::shared_ptr<const CustomerSiteFields> d;
};

} // namespace tavrino
