/*
 * Checks how device and history records are read from JSON, held in memory and written back. Most
 * tests start from one valid record, change a single member through with(), and look at the parsed
 * Asset, its full JSON or the smaller body sent for an update. Malformed required or typed members
 * refuse the record with a FormatFailure, while an unreadable device status becomes unknown. Dates
 * must come back with their microseconds and zone form, and equality covers those as well as the
 * instant.
 */
#include "core/utils/failures.h"
#include "features/assets/domain/models/asset.h"
#include "features/assets/domain/models/asset_history_entry.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

// A valid record with 14 members. Its dates mix the forms a reader meets: local without a zone,
// UTC with and without milliseconds, and an offset. Members left out, such as model or archivedAt,
// stand for optional ones.
QJsonObject complete()
{
    return QJsonObject { { u"id"_s, u"as-1"_s }, { u"assetCode"_s, u"CHZ-0001"_s },
        { u"siteId"_s, u"si-1"_s }, { u"categoryId"_s, u"ip_camera"_s },
        { u"name"_s, u"Işık Kamera 01"_s }, { u"brand"_s, u"Hikvision"_s },
        { u"ipAddress"_s, u"10.0.5.20"_s }, { u"installationDate"_s, u"2024-03-01T00:00:00"_s },
        { u"warrantyEndDate"_s, u"2026-03-01T00:00:00.000Z"_s }, { u"status"_s, u"faulty"_s },
        { u"qrIdentifier"_s, u"QR-1"_s }, { u"isActive"_s, true },
        { u"createdAt"_s, u"2024-03-01T09:30:00Z"_s },
        { u"updatedAt"_s, u"2024-03-02T10:00:00.250+03:00"_s } };
}

// The object is taken by value, so the caller's copy stays unchanged. An undefined value removes
// the key and a null one is stored as null, which lets the tests tell an absent member from a null
// one.
QJsonObject with(QJsonObject json, const QString &key, const QJsonValue &value)
{
    if (value.isUndefined())
        json.remove(key);
    else
        json.insert(key, value);
    return json;
}

// Only the action varies. Tests that need another fault change the returned object.
QJsonObject historyEntry(const QString &action)
{
    return { { u"id"_s, u"h-1"_s }, { u"assetId"_s, u"as-1"_s }, { u"action"_s, action },
        { u"occurredAt"_s, u"2024-05-01T08:00:00Z"_s }, { u"summary"_s, u"Durum değişti"_s } };
}

} // namespace

// The tests need no shared state; each builds its own records from the helpers above.
class TestAssetRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void refusesBadRecordsWhole_data()
    {
        QTest::addColumn<QJsonObject>("json");
        const QJsonValue absent(QJsonValue::Undefined);
        // These members are required, and null counts as missing for them just as absence does.
        for (const QString &key : { u"id"_s, u"assetCode"_s, u"siteId"_s, u"name"_s,
                 u"qrIdentifier"_s, u"createdAt"_s, u"updatedAt"_s }) {
            QTest::addRow("%s absent", qPrintable(key)) << with(complete(), key, absent);
            QTest::addRow("%s null", qPrintable(key)) << with(complete(), key, QJsonValue());
        }
        QTest::newRow("categoryId absent") << with(complete(), u"categoryId"_s, absent);
        QTest::newRow("categoryId null") << with(complete(), u"categoryId"_s, QJsonValue());
        QTest::newRow("categoryId number") << with(complete(), u"categoryId"_s, 3);
        // The id org_x is not a built-in category, so the label is taken from the record and its
        // type matters.
        QTest::newRow("custom label a number")
            << with(with(complete(), u"categoryId"_s, u"org_x"_s), u"categoryLabel"_s, 1);
        QTest::newRow("optional text a number") << with(complete(), u"brand"_s, 7);
        // No text is converted to a flag: "true" in quotes is refused, although an absent or null
        // isActive is accepted elsewhere.
        QTest::newRow("isActive a text") << with(complete(), u"isActive"_s, u"true"_s);
        // The digits look like a date, but only a text is accepted.
        QTest::newRow("date a number") << with(complete(), u"warrantyEndDate"_s, 20240301);
        QTest::newRow("date not ISO") << with(complete(), u"installationDate"_s, u"01.03.2024"_s);
        QTest::newRow("archivedAt not a date") << with(complete(), u"archivedAt"_s, u"dün"_s);
    }
    void refusesBadRecordsWhole()
    {
        QFETCH(QJsonObject, json);
        // The reader throws instead of returning a partly filled device, so one bad member costs
        // the whole record.
        QVERIFY_THROWS_EXCEPTION(FormatFailure, Asset::fromJson(json));
    }

    void readsOptionalMembersAndTheStatusLeniently_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("archived");
        QTest::addColumn<QString>("brand");
        const QJsonValue absent(QJsonValue::Undefined);
        QTest::newRow("complete") << complete() << u"faulty"_s << true << false << u"Hikvision"_s;
        QTest::newRow("brand absent")
            << with(complete(), u"brand"_s, absent) << u"faulty"_s << true << false << QString();
        QTest::newRow("brand null") << with(complete(), u"brand"_s, QJsonValue()) << u"faulty"_s
                                    << true << false << QString();
        // A missing or null flag means active, so such a device does not drop out of the active
        // list.
        QTest::newRow("isActive null") << with(complete(), u"isActive"_s, QJsonValue())
                                       << u"faulty"_s << true << false << u"Hikvision"_s;
        QTest::newRow("isActive absent") << with(complete(), u"isActive"_s, absent) << u"faulty"_s
                                         << true << false << u"Hikvision"_s;
        // The two flags are read independently: isActive() still returns true here, and
        // isArchived() is true because archivedAt has a value.
        QTest::newRow("archived wins over active")
            << with(complete(), u"archivedAt"_s, u"2024-06-01T08:00:00Z"_s) << u"faulty"_s << true
            << true << u"Hikvision"_s;
        // Status names match by exact case. A wrong case, an unfamiliar name, null and even a
        // number all read as unknown, where other members of the wrong type would throw.
        for (const QJsonValue &status :
            { QJsonValue(u"Faulty"_s), QJsonValue(u"broken"_s), QJsonValue(), QJsonValue(3) })
            QTest::addRow("status %s", qPrintable(QVariant(status.toVariant()).toString())) << with(
                complete(), u"status"_s, status) << u"unknown"_s << true << false << u"Hikvision"_s;
        QTest::newRow("status absent") << with(complete(), u"status"_s, absent) << u"unknown"_s
                                       << true << false << u"Hikvision"_s;
    }
    void readsOptionalMembersAndTheStatusLeniently()
    {
        QFETCH(QJsonObject, json);
        QFETCH(QString, status);
        QFETCH(bool, active);
        QFETCH(bool, archived);
        QFETCH(QString, brand);
        const Asset asset = Asset::fromJson(json);
        QCOMPARE(assetStatusName(asset.status()), status);
        // The original text of an unreadable status is not kept: a device read with "broken" sends
        // "unknown" in its next update.
        QCOMPARE(asset.toWriteBody().value(u"status"_s).toString(), status);
        QCOMPARE(asset.isActive(), active);
        QCOMPARE(asset.isArchived(), archived);
        QCOMPARE(asset.brand(), brand);
        QVERIFY(!asset.brand().isNull() || brand.isEmpty());
    }

    // For a built-in id the label, organization and network flag come from the application's own
    // table. The record's contradicting values set here must leave no trace in the category.
    void builtInCategoryIdWinsOverTheRecordsOwnMembers()
    {
        QJsonObject json = with(complete(), u"categoryId"_s, u"nvr"_s);
        json.insert(u"categoryLabel"_s, u"Kayıt cihazı"_s);
        json.insert(u"categorySupportsNetwork"_s, false);
        json.insert(u"categoryOrganizationId"_s, u"org-1"_s);
        const AssetCategory category = Asset::fromJson(json).category();
        QCOMPARE(category, (AssetCategory { u"nvr"_s, u"NVR"_s, std::nullopt, true }));
        // Pins the size of the table and its last entry, whose label is also the fallback for a
        // custom category without one.
        QCOMPARE(builtInCategories().size(), 27);
        QCOMPARE(builtInCategories().last().label, u"Diğer"_s);
    }

    void customCategoryIsBuiltFromTheRecord()
    {
        QJsonObject json = with(complete(), u"categoryId"_s, u"org_intercom"_s);
        // With the id alone, a custom category gets the label "Diğer", no organization and no
        // network support.
        QCOMPARE(Asset::fromJson(json).category(),
            (AssetCategory { u"org_intercom"_s, u"Diğer"_s, std::nullopt, false }));
        json.insert(u"categoryLabel"_s, u"Görüntülü Diyafon"_s);
        json.insert(u"categoryOrganizationId"_s, u"org-1"_s);
        json.insert(u"categorySupportsNetwork"_s, true);
        const Asset asset = Asset::fromJson(json);
        QCOMPARE(asset.category(),
            (AssetCategory { u"org_intercom"_s, u"Görüntülü Diyafon"_s, u"org-1"_s, true }));
        // The category's members have to be written out again, because the id of a custom category
        // is not enough to rebuild them.
        const QJsonObject back = asset.toJson();
        QCOMPARE(back.value(u"categoryLabel"_s).toString(), u"Görüntülü Diyafon"_s);
        QCOMPARE(back.value(u"categoryOrganizationId"_s).toString(), u"org-1"_s);
        QCOMPARE(back.value(u"categorySupportsNetwork"_s).toBool(), true);
    }

    void roundTripKeepsEveryDateInItsZoneForm()
    {
        const QJsonObject back = Asset::fromJson(complete()).toJson();
        // The record written has all 28 members although only 14 were read; the absent ones appear
        // as null.
        QCOMPARE(back.size(), 28);
        // Milliseconds are added, but no Z: a local time must not turn into UTC on the way
        // through.
        QCOMPARE(back.value(u"installationDate"_s).toString(), u"2024-03-01T00:00:00.000"_s);
        QCOMPARE(back.value(u"warrantyEndDate"_s).toString(), u"2026-03-01T00:00:00.000Z"_s);
        QCOMPARE(back.value(u"createdAt"_s).toString(), u"2024-03-01T09:30:00.000Z"_s);
        // An offset stays as read.
        QCOMPARE(back.value(u"updatedAt"_s).toString(), u"2024-03-02T10:00:00.250+03:00"_s);
        QVERIFY(back.value(u"warrantyStartDate"_s).isNull());
        QVERIFY(back.value(u"archivedAt"_s).isNull());
        // Reading the written form again must give an equal device, although the text of some
        // dates has changed.
        QCOMPARE(Asset::fromJson(back), Asset::fromJson(complete()));
    }

    // Every date of a device, read with microseconds and a zone, is written back with both: in the
    // record's JSON and, for the five device dates, in the body that an update sends.
    void datesKeepMicrosecondsAndZoneThroughTheUpdateBody_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("offset") << u"2025-03-04T09:30:00.123456+03:00"_s
                                << u"2025-03-04T09:30:00.123456+03:00"_s;
        // Both the sign and the half hour of the offset must survive, so an offset kept in whole
        // hours would fail.
        QTest::newRow("negative half-hour offset")
            << u"2025-03-04T09:30:00.123456-03:30"_s << u"2025-03-04T09:30:00.123456-03:30"_s;
        // A single microsecond needs its leading zeros; dropping them would turn .000001 into a
        // tenth of a second.
        QTest::newRow("utc, one microsecond")
            << u"2025-03-04T06:30:00.000001Z"_s << u"2025-03-04T06:30:00.000001Z"_s;
        QTest::newRow("local") << u"2025-03-04T09:30:00.123456"_s
                               << u"2025-03-04T09:30:00.123456"_s;
        // When the last three digits are zero, only milliseconds are written: .250000 becomes
        // .250, the same instant in a shorter form.
        QTest::newRow("whole milliseconds")
            << u"2025-03-04T06:30:00.250000Z"_s << u"2025-03-04T06:30:00.250Z"_s;
        // A bare day reads as local midnight and is written with a time, still without a zone.
        QTest::newRow("a day") << u"2025-03-04"_s << u"2025-03-04T00:00:00.000"_s;
    }
    void datesKeepMicrosecondsAndZoneThroughTheUpdateBody()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        // The dates are split in two groups because an update sends the first five, while the
        // three stamps appear only in the full record.
        const QStringList deviceDates = { u"installationDate"_s, u"warrantyStartDate"_s,
            u"warrantyEndDate"_s, u"lastMaintenanceDate"_s, u"nextMaintenanceDate"_s };
        const QStringList stamps = { u"createdAt"_s, u"updatedAt"_s, u"archivedAt"_s };
        QJsonObject json = complete();
        for (const QString &key : deviceDates + stamps)
            json.insert(key, text);
        const Asset asset = Asset::fromJson(json);
        const QJsonObject back = asset.toJson();
        for (const QString &key : deviceDates + stamps)
            QCOMPARE(back.value(key).toString(), written);
        // The written text may differ from the one read, as for whole milliseconds, but the device
        // it describes must compare equal.
        QCOMPARE(Asset::fromJson(back), asset);
        // The update sends the nineteen members, the dates among them as read.
        const QJsonObject body = asset.copyWith({ .name = u"Yeni Ad"_s }).toWriteBody();
        QCOMPARE(body.size(), 19);
        for (const QString &key : deviceDates)
            QCOMPARE(body.value(key).toString(), written);
        // The stamps must be absent altogether, not sent as null.
        for (const QString &key : stamps)
            QVERIFY(!body.contains(key));
        QCOMPARE(body.value(u"name"_s).toString(), u"Yeni Ad"_s);
    }

    // Comparing the complete key lists catches an extra member as well as a missing one. The id,
    // asset code, QR identifier and category label, for instance, are not part of the body.
    void writeBodyCarriesExactlyTheNineteenEditableMembers()
    {
        const QJsonObject body = Asset::fromJson(complete()).toWriteBody();
        const QStringList expected = { u"siteId"_s, u"name"_s, u"categoryId"_s, u"brand"_s,
            u"model"_s, u"serialNumber"_s, u"description"_s, u"physicalLocation"_s, u"ipAddress"_s,
            u"macAddress"_s, u"firmwareVersion"_s, u"technicalNotes"_s, u"installationDate"_s,
            u"warrantyStartDate"_s, u"warrantyEndDate"_s, u"lastMaintenanceDate"_s,
            u"nextMaintenanceDate"_s, u"status"_s, u"isActive"_s };
        QStringList keys = body.keys();
        QStringList sorted = expected;
        // Both lists are sorted because the expected names follow the record's layout and not the
        // alphabetical order in which QJsonObject returns its keys.
        keys.sort();
        sorted.sort();
        QCOMPARE(keys, sorted);
        QVERIFY(body.value(u"lastMaintenanceDate"_s).isNull()); // absent dates travel as null
        QCOMPARE(body.value(u"categoryId"_s).toString(), u"ip_camera"_s);
        QCOMPARE(body.value(u"status"_s).toString(), u"faulty"_s);
    }

    // The record keeps its texts packed and its dates compact: every member, an offset kept beside
    // the compact date, a text that is not well-formed and a category that only shares a built-in
    // id read back as they were given.
    void everyMemberReadsBackAsGiven()
    {
        AssetData data = Asset::fromJson(complete()).data();
        // A high surrogate without its partner is not valid UTF-16. Converting it to UTF-8 and
        // back would lose it, so the packed form has to keep such a text another way.
        data.description = u"ad"_s + QChar(0xD800) + u"x"_s;
        // The emoji is a proper surrogate pair and mixes with Turkish letters, which take
        // different lengths in UTF-8.
        data.technicalNotes = u"Çatı 📷 kat 2"_s;
        data.lastMaintenanceDate = IsoTimestamp::parse(u"2024-05-01T08:00:00.000001+05:30"_s);
        data.archivedAt = IsoTimestamp::parse(u"2024-06-01T08:00:00Z"_s);
        // The id is a built-in one but the label, organization and network flag differ. Built from
        // data and not from JSON, the category must be kept as given and not swapped for the
        // table's entry.
        data.category = AssetCategory { u"nvr"_s, u"Kayıt cihazı"_s, u"org-1"_s, false };
        const Asset asset(data);
        QCOMPARE(asset.data(), data);
        QCOMPARE(asset, Asset(data));
        QCOMPARE(asset.lastMaintenanceDate()->toString(), u"2024-05-01T08:00:00.000001+05:30"_s);
        QVERIFY(!asset.warrantyStartDate().has_value());
        QVERIFY(asset.isArchived());
        QVERIFY(asset.hasId(u"as-1"));
        // The second id starts with the first, so a comparison by prefix would wrongly match it.
        QVERIFY(!asset.hasId(u"as-10"));
        QVERIFY(asset.isAtSite(u"si-1"));

        // Each variant starts again from the full data and differs in one member, so each
        // inequality can be traced to that member.
        AssetData moved = data;
        moved.archivedAt.reset();
        QVERIFY(!(Asset(moved) == asset));
        moved = data;
        // Both 08:00 at +05:30 and 09:00 at +06:30 are 02:30 UTC. Equality has to look at the
        // offset too, or a change of zone would go unnoticed.
        moved.lastMaintenanceDate = IsoTimestamp::parse(u"2024-05-01T09:00:00.000001+06:30"_s);
        QVERIFY(!(Asset(moved) == asset)); // the same instant in another zone
        moved = data;
        moved.category = builtInCategories()[3];
        QVERIFY(!(Asset(moved) == asset));
        QCOMPARE(Asset(moved).category(), builtInCategories()[3]);
        // Swapping the category must not disturb the offset kept beside the compact date.
        QCOMPARE(Asset(moved).lastMaintenanceDate(), data.lastMaintenanceDate);
    }

    // Compares addresses, not values: category() returns a reference, and devices with the same
    // custom category must refer to one object instead of holding a copy each.
    void devicesReadTogetherShareTheirOwnCategory()
    {
        const QJsonObject json = with(complete(), u"categoryId"_s, u"org_intercom"_s);
        const Asset first = Asset::fromJson(json);
        const Asset second = Asset::fromJson(with(json, u"id"_s, u"as-2"_s));
        QCOMPARE(&first.category(), &second.category());
        const Asset built = Asset::fromJson(complete());
        // A built-in category refers straight to the table's entry; ip_camera is its first.
        QCOMPARE(&built.category(), &builtInCategories()[0]);
    }

    void copyWithChangesOnlyTheGivenTexts()
    {
        const Asset original = Asset::fromJson(complete());
        // Members not named in the argument are left alone and do not become empty. Comparing the
        // whole data afterwards would show any that changed.
        const Asset renamed = original.copyWith({ .name = u"Yeni Ad"_s });
        AssetData expected = original.data();
        expected.name = u"Yeni Ad"_s;
        QCOMPARE(renamed.data(), expected);
        QCOMPARE(original.name(), u"Işık Kamera 01"_s);
    }

    // Unlike a device status, a history action has no unknown value to fall back on, so an
    // unfamiliar name is an error.
    void historyReadsEveryActionAndFailsWholeOnAnUnknownOne()
    {
        QJsonArray all;
        for (const QString &name : { u"created"_s, u"updated"_s, u"statusChanged"_s,
                 u"deactivated"_s, u"activated"_s, u"archived"_s, u"restored"_s, u"transferred"_s })
            all.append(historyEntry(name));
        const QList<AssetHistoryEntry> entries = AssetHistoryEntry::listFromJson(all);
        QCOMPARE(entries.size(), 8);
        // Entries keep the order of the array, so index 2 is the third name listed and index 7 the
        // last.
        QCOMPARE(entries[2].action, AssetHistoryAction::statusChanged);
        QCOMPARE(assetHistoryActionLabel(entries[7].action), u"Tesis transferi yapıldı"_s);
        QVERIFY(AssetHistoryEntry::listFromJson(QJsonArray()).isEmpty());
        // The server's microseconds and zone are kept.
        QJsonObject precise = historyEntry(u"created"_s);
        precise.insert(u"occurredAt"_s, u"2024-05-01T11:00:00.123456+03:00"_s);
        const AssetHistoryEntry kept = AssetHistoryEntry::fromJson(precise);
        QCOMPARE(kept.occurredAt.toString(), u"2024-05-01T11:00:00.123456+03:00"_s);
        // 11:00 at +03:00 is 08:00 UTC. The conversion is made on request, while toString() keeps
        // the offset received.
        QCOMPARE(kept.occurredAt.toUtcString(), u"2024-05-01T08:00:00.123456Z"_s);

        // Action names match by exact case. The eight valid entries before this one do not save
        // the list: it fails as a whole.
        all.append(historyEntry(u"Created"_s));
        QVERIFY_THROWS_EXCEPTION(FormatFailure, AssetHistoryEntry::listFromJson(all));
        // From here each faulty entry gets a list of its own, since the one above already throws
        // because of its last entry.
        QJsonObject noAsset = historyEntry(u"created"_s);
        noAsset.remove(u"assetId"_s);
        QVERIFY_THROWS_EXCEPTION(
            FormatFailure, AssetHistoryEntry::listFromJson(QJsonArray { noAsset }));
        QJsonObject badDate = historyEntry(u"created"_s);
        badDate.insert(u"occurredAt"_s, u"yarın"_s);
        QVERIFY_THROWS_EXCEPTION(
            FormatFailure, AssetHistoryEntry::listFromJson(QJsonArray { badDate }));
        // An element that is not an object at all must fail in the same way and not be skipped.
        QVERIFY_THROWS_EXCEPTION(
            FormatFailure, AssetHistoryEntry::listFromJson(QJsonArray { u"x"_s }));
    }
};

QTEST_GUILESS_MAIN(TestAssetRecords)
#include "tst_asset_records.moc"
