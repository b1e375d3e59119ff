#pragma once

#include "core/utils/packed_texts.h"
#include "features/sites/domain/models/site_type.h"

#include <QDateTime>
#include <QExplicitlySharedDataPointer>
#include <QJsonObject>
#include <QSharedData>
#include <QString>
#include <QStringView>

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
// value: copies share their data, and getters return texts by value. The optional texts are ""
// when not given; only the coordinates can be absent. Nothing checks that customerId names a
// loaded customer.
class CustomerSite {
public:
    explicit CustomerSite(const CustomerSiteFields &fields);

    // Throws FormatFailure for a missing required member, a member of the wrong JSON type (a
    // coordinate given as text) or a date that is not ISO-8601; never answers a partial record.
    static CustomerSite fromJson(const QJsonObject &json);
    // All twenty-four members: coordinates as numbers or null, dates as ISO-8601 text.
    QJsonObject toJson() const;
    // What create and update send: the nineteen editable members, coordinates null when absent;
    // never id, code or dates.
    QJsonObject toWriteBody() const;

    CustomerSite copyWith(const CustomerSiteEdits &edits) const;

    CustomerSiteFields fields() const;
    QString id() const { return text(Id); }
    QString siteCode() const { return text(SiteCode); }
    QString customerId() const { return text(CustomerId); }
    QString name() const { return text(Name); }
    SiteType siteType() const { return d->siteType; }
    QString contactPerson() const { return text(ContactPerson); }
    QString phone() const { return text(Phone); }
    QString alternativePhone() const { return text(AlternativePhone); }
    QString email() const { return text(Email); }
    QString country() const { return text(Country); }
    QString city() const { return text(City); }
    QString district() const { return text(District); }
    QString neighborhood() const { return text(Neighborhood); }
    QString address() const { return text(Address); }
    QString postalCode() const { return text(PostalCode); }
    std::optional<double> latitude() const
    {
        return d->hasLatitude ? std::optional<double>(d->latitude) : std::nullopt;
    }
    std::optional<double> longitude() const
    {
        return d->hasLongitude ? std::optional<double>(d->longitude) : std::nullopt;
    }
    QString workingHours() const { return text(WorkingHours); }
    QString accessInstructions() const { return text(AccessInstructions); }
    QString serviceNotes() const { return text(ServiceNotes); }
    bool isActive() const { return d->isActive; }
    QDateTime createdAt() const { return d->createdAt; }
    QDateTime updatedAt() const { return d->updatedAt; }
    std::optional<QDateTime> archivedAt() const
    {
        return d->isArchived ? std::optional<QDateTime>(d->archivedAt) : std::nullopt;
    }
    bool isArchived() const { return d->isArchived; }

    // Tests and orders on the raw texts without building them: lookups, filters and sorts walk
    // 50,000 sites.
    bool hasId(QStringView id) const { return d->texts.equals(Id, id); }
    bool belongsTo(QStringView customerId) const { return d->texts.equals(CustomerId, customerId); }
    static int compareCodes(const CustomerSite &a, const CustomerSite &b)
    {
        return PackedTexts::compare(a.d->texts, b.d->texts, SiteCode);
    }
    static int comparePhones(const CustomerSite &a, const CustomerSite &b)
    {
        return PackedTexts::compare(a.d->texts, b.d->texts, Phone);
    }

    // "Arşivlendi", "Aktif" or "Pasif": being archived wins over the active flag.
    QString stateLabel() const;

    friend bool operator==(const CustomerSite &a, const CustomerSite &b);

private:
    // The texts' places in the packed buffer.
    enum Text {
        Id,
        SiteCode,
        CustomerId,
        Name,
        ContactPerson,
        Phone,
        AlternativePhone,
        Email,
        Country,
        City,
        District,
        Neighborhood,
        Address,
        PostalCode,
        WorkingHours,
        AccessInstructions,
        ServiceNotes,
    };
    // A long list holds 50,000 of these: the seventeen texts share one buffer, and the absent
    // coordinates and archive date are flags instead of optional members.
    struct Data : QSharedData {
        SiteType siteType = SiteType::branch;
        bool isActive = true;
        bool isArchived = false;
        bool hasLatitude = false;
        bool hasLongitude = false;
        PackedTexts texts;
        double latitude = 0;
        double longitude = 0;
        QDateTime createdAt;
        QDateTime updatedAt;
        QDateTime archivedAt;
    };
    explicit CustomerSite(QExplicitlySharedDataPointer<const Data> data)
        : d(std::move(data))
    {
    }
    QString text(Text which) const { return d->texts.text(which); }

    QExplicitlySharedDataPointer<const Data> d;
};

} // namespace tavrino
