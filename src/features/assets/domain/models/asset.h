#pragma once

#include "features/assets/domain/models/asset_category.h"
#include "features/assets/domain/models/asset_status.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <memory>
#include <optional>

namespace tavrino {

class TextPool;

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
// changes build a new record.
class Asset {
public:
    explicit Asset(AssetData data);

    // Throws FormatFailure for a missing required member, a member of the wrong JSON type or a
    // date that is not ISO-8601; never answers a partial record. A built-in "categoryId" gives
    // that constant category; any other id builds one from the record's category members.
    // With a pool, the texts that many devices repeat (site id, brand, model, firmware, location,
    // a category of the organisation's own) are shared across the records it reads.
    static Asset fromJson(const QJsonObject &json, TextPool *pool = nullptr);
    // All twenty-eight members; dates in the form they were read or entered, absent ones null.
    QJsonObject toJson() const;
    // What create, update and bulk create send: nineteen members, never the id, code, QR
    // identifier, the other category members or the time stamps.
    QJsonObject toWriteBody() const;

    // Only the ten editable texts change; site, category, status, dates and stamps are kept.
    Asset copyWith(const AssetEdits &edits) const;

    const AssetData &data() const { return *d; }
    const QString &id() const { return d->id; }
    const QString &assetCode() const { return d->assetCode; }
    const QString &siteId() const { return d->siteId; }
    const AssetCategory &category() const { return d->category; }
    const QString &name() const { return d->name; }
    const QString &brand() const { return d->brand; }
    const QString &model() const { return d->model; }
    const QString &serialNumber() const { return d->serialNumber; }
    const QString &description() const { return d->description; }
    const QString &physicalLocation() const { return d->physicalLocation; }
    const QString &ipAddress() const { return d->ipAddress; }
    const QString &macAddress() const { return d->macAddress; }
    const QString &firmwareVersion() const { return d->firmwareVersion; }
    const std::optional<QDateTime> &installationDate() const { return d->installationDate; }
    const std::optional<QDateTime> &warrantyStartDate() const { return d->warrantyStartDate; }
    const std::optional<QDateTime> &warrantyEndDate() const { return d->warrantyEndDate; }
    const std::optional<QDateTime> &lastMaintenanceDate() const { return d->lastMaintenanceDate; }
    const std::optional<QDateTime> &nextMaintenanceDate() const { return d->nextMaintenanceDate; }
    AssetStatus status() const { return d->status; }
    const QString &qrIdentifier() const { return d->qrIdentifier; }
    const QString &technicalNotes() const { return d->technicalNotes; }
    bool isActive() const { return d->isActive; }
    const QDateTime &createdAt() const { return d->createdAt; }
    const QDateTime &updatedAt() const { return d->updatedAt; }
    const std::optional<QDateTime> &archivedAt() const { return d->archivedAt; }
    // Being archived wins over the active flag wherever a state is shown or filtered.
    bool isArchived() const { return d->archivedAt.has_value(); }

    friend bool operator==(const Asset &a, const Asset &b) { return a.d == b.d || *a.d == *b.d; }

private:
    explicit Asset(std::shared_ptr<const AssetData> data)
        : d(std::move(data))
    {
    }

    std::shared_ptr<const AssetData> d;
};

} // namespace tavrino
