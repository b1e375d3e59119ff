#pragma once

#include "core/utils/compact_timestamp.h"
#include "core/utils/iso_timestamp.h"
#include "core/utils/packed_texts.h"
#include "features/assets/domain/models/asset_category.h"
#include "features/assets/domain/models/asset_status.h"

#include <QDate>
#include <QExplicitlySharedDataPointer>
#include <QJsonObject>
#include <QSharedData>
#include <QString>
#include <QStringView>

#include <optional>

namespace tavrino {

// Every member of a device record, for building one (a form's fresh record, a bulk draft, a test).
// The optional texts are "" when not given; the five device dates are days for the user. Dates keep
// the zone they were read or entered in, and their microseconds.
struct AssetData {
    QString id;
    QString assetCode; // assigned by the server; never edited or sent
    QString siteId;
    AssetCategory category;
    QString name;
    QString brand;
    QString model;
    QString serialNumber;
    QString description;
    QString physicalLocation;
    QString ipAddress;
    QString macAddress;
    QString firmwareVersion;
    std::optional<IsoTimestamp> installationDate;
    std::optional<IsoTimestamp> warrantyStartDate;
    std::optional<IsoTimestamp> warrantyEndDate;
    std::optional<IsoTimestamp> lastMaintenanceDate;
    std::optional<IsoTimestamp> nextMaintenanceDate;
    AssetStatus status = AssetStatus::unknown;
    QString qrIdentifier; // assigned by the server; never edited or sent
    QString technicalNotes;
    bool isActive = true;
    IsoTimestamp createdAt;
    IsoTimestamp updatedAt;
    std::optional<IsoTimestamp> archivedAt;

    friend bool operator==(const AssetData &, const AssetData &) = default;
};

// The editable texts of a device; a member that is set replaces the record's text in copyWith.
struct AssetEdits {
    std::optional<QString> name;
    std::optional<QString> brand;
    std::optional<QString> model;
    std::optional<QString> serialNumber;
    std::optional<QString> description;
    std::optional<QString> physicalLocation;
    std::optional<QString> ipAddress;
    std::optional<QString> macAddress;
    std::optional<QString> firmwareVersion;
    std::optional<QString> technicalNotes;
};

// One device installed at a customer's site. An immutable value: copies share their data, and
// changes build a new record. Getters return texts and dates by value.
class Asset {
public:
    explicit Asset(const AssetData &data);

    // Throws FormatFailure for a missing required member, a member of the wrong JSON type or a
    // date that is not ISO-8601; never answers a partial record. A built-in "categoryId" gives
    // that constant category; any other id builds one from the record's category members.
    static Asset fromJson(const QJsonObject &json);
    // All twenty-eight members; dates in the form they were read or entered, absent ones null.
    QJsonObject toJson() const;
    // What create, update and bulk create send: nineteen members, never the id, code, QR
    // identifier, the other category members or the time stamps.
    QJsonObject toWriteBody() const;

    // Only the ten editable texts change; site, category, status, dates and stamps are kept.
    Asset copyWith(const AssetEdits &edits) const;

    AssetData data() const;
    QString id() const { return d->texts.text(Id); }
    QString assetCode() const { return d->texts.text(Code); }
    QString siteId() const { return d->texts.text(SiteId); }
    // A built-in constant or the record's own shared instance: it lives as long as the record.
    const AssetCategory &category() const
    {
        return d->extras && d->extras->category ? *d->extras->category
                                                : builtInCategories()[d->builtInCategory];
    }
    QString name() const { return d->texts.text(Name); }
    QString brand() const { return d->texts.text(Brand); }
    QString model() const { return d->texts.text(Model); }
    QString serialNumber() const { return d->texts.text(SerialNumber); }
    QString description() const { return d->texts.text(Description); }
    QString physicalLocation() const { return d->texts.text(PhysicalLocation); }
    QString ipAddress() const { return d->texts.text(IpAddress); }
    QString macAddress() const { return d->texts.text(MacAddress); }
    QString firmwareVersion() const { return d->texts.text(FirmwareVersion); }
    std::optional<IsoTimestamp> installationDate() const { return date(Installation); }
    std::optional<IsoTimestamp> warrantyStartDate() const { return date(WarrantyStart); }
    std::optional<IsoTimestamp> warrantyEndDate() const { return date(WarrantyEnd); }
    std::optional<IsoTimestamp> lastMaintenanceDate() const { return date(LastMaintenance); }
    std::optional<IsoTimestamp> nextMaintenanceDate() const { return date(NextMaintenance); }
    AssetStatus status() const { return AssetStatus(d->status); }
    QString qrIdentifier() const { return d->texts.text(QrIdentifier); }
    QString technicalNotes() const { return d->texts.text(TechnicalNotes); }
    bool isActive() const { return d->isActive; }
    IsoTimestamp createdAt() const { return date(Created).value_or(IsoTimestamp()); }
    IsoTimestamp updatedAt() const { return date(Updated).value_or(IsoTimestamp()); }
    std::optional<IsoTimestamp> archivedAt() const { return date(Archived); }
    // Being archived wins over the active flag wherever a state is shown or filtered.
    bool isArchived() const { return !d->dates[Archived].isAbsent(); }
    // The calendar days of the two dates that filters and counts test on every device of a list
    // (IsoTimestamp::localDate), read without building the dates.
    std::optional<QDate> warrantyEndDay() const { return d->dates[WarrantyEnd].localDate(); }
    std::optional<QDate> nextMaintenanceDay() const
    {
        return d->dates[NextMaintenance].localDate();
    }

    // Tests on the raw texts without building them: lookups and sorts walk 100,000 devices.
    bool hasId(QStringView id) const { return d->texts.equals(Id, id); }
    bool isAtSite(QStringView siteId) const { return d->texts.equals(SiteId, siteId); }
    // Orders two devices' codes as QString::compare would.
    static int compareCodes(const Asset &a, const Asset &b)
    {
        return PackedTexts::compare(a.d->texts, b.d->texts, Code);
    }

    friend bool operator==(const Asset &a, const Asset &b);

private:
    // The texts' places in the packed buffer.
    enum Text {
        Id,
        Code,
        SiteId,
        Name,
        Brand,
        Model,
        SerialNumber,
        Description,
        PhysicalLocation,
        IpAddress,
        MacAddress,
        FirmwareVersion,
        QrIdentifier,
        TechnicalNotes,
    };
    // The dates' places in `Data::dates`; the two record time stamps are never absent.
    enum Date {
        Installation,
        WarrantyStart,
        WarrantyEnd,
        LastMaintenance,
        NextMaintenance,
        Archived,
        Created,
        Updated,
        DateCount
    };
    // What few records carry, shared by the records read with the same: a category of the
    // organisation's own, and the offsets that the compact dates do not hold themselves.
    struct Extras : QSharedData {
        std::optional<AssetCategory> category;
        qint16 offsetMinutes[DateCount] = {}; // of the dates whose offset is kept beside
        bool holds(const Extras &other) const;
    };
    // A long list holds 100,000 of these: the fourteen texts share one buffer, a built-in
    // category is an index into the constants, and each date is one word.
    struct Data : QSharedData {
        quint8 status = quint8(AssetStatus::unknown); // an AssetStatus
        quint8 builtInCategory = 0;
        bool isActive = true;
        PackedTexts texts;
        QExplicitlySharedDataPointer<const Extras> extras;
        CompactTimestamp dates[DateCount];
    };
    // Each device of a long list is one heap block of 112 bytes with the allocator's header.
    static_assert(sizeof(void *) != 8 || sizeof(Data) <= 104);
    explicit Asset(QExplicitlySharedDataPointer<const Data> data)
        : d(std::move(data))
    {
    }
    static QExplicitlySharedDataPointer<const Extras> sharedExtras(const Extras &extras);
    std::optional<IsoTimestamp> date(Date which) const;

    QExplicitlySharedDataPointer<const Data> d;
};

} // namespace tavrino
