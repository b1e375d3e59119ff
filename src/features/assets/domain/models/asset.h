#pragma once

#include "core/utils/packed_texts.h"
#include "features/assets/domain/models/asset_category.h"
#include "features/assets/domain/models/asset_status.h"

#include <QDateTime>
#include <QExplicitlySharedDataPointer>
#include <QJsonObject>
#include <QSharedData>
#include <QString>
#include <QStringView>

#include <optional>

namespace tavrino {

// Every member of a device record, for building one (a form's fresh record, a bulk draft, a test).
// The optional texts are "" when not given; the five device dates are days for the user.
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
    std::optional<QDateTime> installationDate;
    std::optional<QDateTime> warrantyStartDate;
    std::optional<QDateTime> warrantyEndDate;
    std::optional<QDateTime> lastMaintenanceDate;
    std::optional<QDateTime> nextMaintenanceDate;
    AssetStatus status = AssetStatus::unknown;
    QString qrIdentifier; // assigned by the server; never edited or sent
    QString technicalNotes;
    bool isActive = true;
    QDateTime createdAt;
    QDateTime updatedAt;
    std::optional<QDateTime> archivedAt;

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
        return d->customCategory ? d->customCategory->category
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
    std::optional<QDateTime> installationDate() const { return date(Installation); }
    std::optional<QDateTime> warrantyStartDate() const { return date(WarrantyStart); }
    std::optional<QDateTime> warrantyEndDate() const { return date(WarrantyEnd); }
    std::optional<QDateTime> lastMaintenanceDate() const { return date(LastMaintenance); }
    std::optional<QDateTime> nextMaintenanceDate() const { return date(NextMaintenance); }
    AssetStatus status() const { return AssetStatus(d->status); }
    QString qrIdentifier() const { return d->texts.text(QrIdentifier); }
    QString technicalNotes() const { return d->texts.text(TechnicalNotes); }
    bool isActive() const { return d->isActive; }
    QDateTime createdAt() const { return d->createdAt; }
    QDateTime updatedAt() const { return d->updatedAt; }
    std::optional<QDateTime> archivedAt() const { return date(Archived); }
    // Being archived wins over the active flag wherever a state is shown or filtered.
    bool isArchived() const { return hasDate(Archived); }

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
    // The optional dates, each with its bit in `presentDates`.
    enum Date {
        Installation,
        WarrantyStart,
        WarrantyEnd,
        LastMaintenance,
        NextMaintenance,
        Archived,
        DateCount
    };
    // A category of the organisation's own, shared by the records read with it.
    struct CustomCategory : QSharedData {
        explicit CustomCategory(AssetCategory value)
            : category(std::move(value))
        {
        }
        const AssetCategory category;
    };
    // A long list holds 100,000 of these: the fourteen texts share one buffer, a built-in
    // category is an index into the constants.
    struct Data : QSharedData {
        quint8 status = quint8(AssetStatus::unknown); // an AssetStatus
        quint8 builtInCategory = 0;
        quint8 presentDates = 0;
        bool isActive = true;
        PackedTexts texts;
        QExplicitlySharedDataPointer<const CustomCategory> customCategory;
        QDateTime createdAt;
        QDateTime updatedAt;
        QDateTime dates[DateCount];
    };
    explicit Asset(QExplicitlySharedDataPointer<const Data> data)
        : d(std::move(data))
    {
    }
    static QExplicitlySharedDataPointer<const CustomCategory> sharedCategory(
        const AssetCategory &category);
    bool hasDate(Date which) const { return d->presentDates & (1u << which); }
    std::optional<QDateTime> date(Date which) const
    {
        return hasDate(which) ? std::optional<QDateTime>(d->dates[which]) : std::nullopt;
    }

    QExplicitlySharedDataPointer<const Data> d;
};

} // namespace tavrino
