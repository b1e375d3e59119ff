/*
 * Fills a WorkOrderStore with work orders for one company: first the rows of a fixed demo table,
 * then generated ones that reuse its texts. seedWorkOrders picks usable sites and their devices
 * from the lists, then builds each order from a blank record and walks it through the steps pathTo
 * gives for its status, writing history and raising the version at each step. Demo orders also get
 * lines, payments, signatures and photos, chosen by their final status. Nothing is random: the
 * loop index selects every varying value, so the same lists, store counters and `now` select the
 * same sites, dates and statuses.
 */
#include "work_order_seed.h"

#include "work_order_media.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace devserver {

namespace {

using work_orders::stampOf;

// The texts are plain UTF-16 literals so that the table can be constexpr; they become QStrings
// only when an order is built.
struct DemoOrder {
    const char16_t *title;
    const char16_t *fault;
    const char16_t *serviceType;
    const char16_t *priority;
    const char16_t *status;
    int dayOffset; // planned start relative to today; 99 for none
    // Local time. The minutes are not in the table but come from the row's index, and the hour is
    // unused when dayOffset is 99.
    int hour;
};

// One of every status, every priority and most service types.
constexpr DemoOrder kDemo[] = {
    { u"Giriş kamerası görüntü vermiyor", u"Kamera siyah ekran veriyor.", u"fault", u"urgent",
        u"new", 0, 9 },
    { u"Yıllık alarm bakımı", u"", u"maintenance", u"normal", u"planned", 1, 10 },
    { u"NVR disk değişimi", u"Kayıt cihazı disk hatası bildiriyor.", u"fault", u"high", u"assigned",
        0, 11 },
    { u"Otopark bariyeri arızası", u"Bariyer kolu kalkmıyor.", u"fault", u"urgent", u"onTheWay", 0,
        13 },
    { u"Yeni kamera montajı", u"Arka bahçeye iki kamera.", u"installation", u"normal", u"started",
        0, 8 },
    { u"Switch değişimi", u"", u"technicalSupport", u"high", u"inProgress", -1, 14 },
    { u"Kartlı geçiş okuyucu", u"Okuyucu kart okumuyor.", u"warranty", u"normal",
        u"waitingForParts", -2, 10 },
    { u"Keşif: yeni şube", u"", u"survey", u"low", u"waitingForCustomer", 2, 15 },
    { u"Alarm paneli tekrar ziyaret", u"Sensör yanlış alarm veriyor.", u"fault", u"normal",
        u"revisitRequired", -3, 9 },
    { u"Kamera açısı ayarı", u"", u"other", u"low", u"awaitingApproval", -1, 16 },
    { u"Güç kaynağı değişimi", u"UPS akü ömrü doldu.", u"maintenance", u"high", u"completed", -2,
        11 },
    { u"Yangın paneli kontrolü", u"", u"maintenance", u"normal", u"postponed", 3, 10 },
    { u"Eski sistem sökümü", u"Müşteri vazgeçti.", u"installation", u"low", u"cancelled", 99, 0 },
    { u"Depo kamerası gece görüşü", u"Gece görüntü karanlık.", u"fault", u"normal", u"assigned", 0,
        23 },
    { u"Arşivlenmiş eski iş", u"", u"other", u"normal", u"completed", -30, 10 },
};

// The path a status is reached by from "new", for the history of a seeded order.
QStringList pathTo(const QString &status)
{
    // Each path that is not empty ends in its own key, so walking it leaves the order in the
    // wanted status. "new" has no steps.
    static const QHash<QString, QStringList> paths = {
        { u"new"_s, {} },
        { u"planned"_s, { u"planned"_s } },
        { u"assigned"_s, { u"assigned"_s } },
        { u"onTheWay"_s, { u"assigned"_s, u"onTheWay"_s } },
        { u"started"_s, { u"assigned"_s, u"started"_s } },
        { u"inProgress"_s, { u"assigned"_s, u"started"_s, u"inProgress"_s } },
        { u"waitingForParts"_s, { u"assigned"_s, u"started"_s, u"waitingForParts"_s } },
        { u"waitingForCustomer"_s, { u"assigned"_s, u"onTheWay"_s, u"waitingForCustomer"_s } },
        { u"revisitRequired"_s, { u"assigned"_s, u"started"_s, u"revisitRequired"_s } },
        { u"awaitingApproval"_s,
            { u"assigned"_s, u"started"_s, u"inProgress"_s, u"awaitingApproval"_s } },
        { u"completed"_s, { u"assigned"_s, u"started"_s, u"inProgress"_s, u"completed"_s } },
        { u"postponed"_s, { u"planned"_s, u"postponed"_s } },
        { u"cancelled"_s, { u"cancelled"_s } },
    };
    // A status without an entry also gives an empty path: the order would then get the status
    // without any history leading to it.
    return paths.value(status);
}

// The first `most` devices of each site (not archived), in the list's order, read in one pass.
QHash<QString, QJsonArray> assetIdsBySite(const WorkOrderWorld &world, int most)
{
    // One pass over all devices replaces a search per order, which would be slow with thousands of
    // orders.
    QHash<QString, QJsonArray> ids;
    for (const QJsonObject &asset : world.assets) {
        // archivedAt holds a string only once a device is archived; null or a missing key counts
        // as not archived.
        if (asset.value(u"archivedAt"_s).isString())
            continue;
        QJsonArray &site = ids[asset.value(u"siteId"_s).toString()];
        // Devices beyond the limit are skipped, but the scan goes on because later devices may
        // belong to other sites.
        if (site.size() < most)
            site.append(asset.value(u"id"_s));
    }
    return ids;
}

// Gives the whole list when it is shorter than `most`, and an empty array for a site without
// devices.
QJsonArray firstIds(const QJsonArray &ids, int most)
{
    QJsonArray first;
    for (qsizetype i = 0; i < ids.size() && i < most; ++i)
        first.append(ids[i]);
    return first;
}

// Active sites of active customers the company knows: where a demo job can really be.
QList<QJsonObject> openSites(const WorkOrderWorld &world)
{
    QList<QJsonObject> sites;
    for (const QJsonObject &site : world.sites) {
        // A null customer means the site points to an id that is not in the lists; such a site is
        // left out. A missing isActive reads as false and excludes it too.
        const QJsonObject *customer = world.customer(site.value(u"customerId"_s).toString());
        if (customer && customer->value(u"isActive"_s).toBool()
            && !customer->value(u"archivedAt"_s).isString() && site.value(u"isActive"_s).toBool()
            && !site.value(u"archivedAt"_s).isString())
            sites.append(site);
    }
    return sites;
}

// Unset fields are written as explicit nulls, empty texts or empty arrays, so the keys are present
// in every order. Title, status, priority and service type are not set here; seedWorkOrders must
// add them.
QJsonObject baseOrder(
    const QString &id, const QString &code, const QJsonObject &site, const QString &created)
{
    return QJsonObject { { u"id"_s, id }, { u"workOrderCode"_s, code },
        { u"customerId"_s, site.value(u"customerId"_s) }, { u"siteId"_s, site.value(u"id"_s) },
        { u"assetIds"_s, QJsonArray() }, { u"faultDescription"_s, QString() },
        { u"plannedStartAt"_s, QJsonValue() }, { u"plannedEndAt"_s, QJsonValue() },
        { u"assignedEmployeeId"_s, QJsonValue() }, { u"assignedTeamId"_s, QJsonValue() },
        { u"startedAt"_s, QJsonValue() }, { u"completedAt"_s, QJsonValue() },
        { u"workPerformed"_s, QString() }, { u"internalNotes"_s, QString() },
        { u"estimatedFeeKurus"_s, QJsonValue() }, { u"actualFeeKurus"_s, QJsonValue() },
        { u"createdByUserId"_s, u"u-yonetici"_s }, { u"version"_s, 1 }, { u"createdAt"_s, created },
        { u"updatedAt"_s, created }, { u"archivedAt"_s, QJsonValue() },
        { u"assignments"_s, QJsonArray() }, { u"history"_s, QJsonArray() },
        { u"scheduleWarnings"_s, QJsonArray() } };
}

// Reads the order's id and final status, so both must be set before the call. `index` only varies
// the images, and `at` is the one time used for all parts.
void addParts(WorkOrderStore &store, const QJsonObject &order, int index, const QString &at)
{
    const QString id = order.value(u"id"_s).toString();
    const QString status = order.value(u"status"_s).toString();
    if (status == u"completed" || status == u"inProgress" || status == u"awaitingApproval") {
        store.items[id] = {
            work_orders::itemRecord(store.partId(u"woi-"_s),
                QJsonObject { { u"itemType"_s, u"material"_s },
                    { u"description"_s, u"12V 7Ah akü"_s }, { u"unit"_s, u"adet"_s },
                    { u"quantityScaled"_s, 2000 }, { u"unitPriceKurus"_s, 45000 },
                    { u"vatRateBps"_s, 2000 } }),
            work_orders::itemRecord(store.partId(u"woi-"_s),
                QJsonObject { { u"itemType"_s, u"labor"_s },
                    { u"description"_s, u"Montaj işçiliği"_s }, { u"unit"_s, u"saat"_s },
                    { u"quantityScaled"_s, 1500 }, { u"unitPriceKurus"_s, 60000 },
                    { u"vatRateBps"_s, 2000 } }),
        };
    }
    if (status == u"completed") {
        store.payments[id] = {
            QJsonObject { { u"id"_s, store.partId(u"wop-"_s) }, { u"amountKurus"_s, 50000 },
                { u"paymentMethod"_s, u"cash"_s }, { u"paidAt"_s, at },
                { u"referenceNo"_s, QString() }, { u"note"_s, u"Kapora"_s },
                { u"recordedByEmail"_s, u"yonetici@tavrino.test"_s },
                { u"voidedAt"_s, QJsonValue() }, { u"voidReason"_s, QString() } },
            QJsonObject { { u"id"_s, store.partId(u"wop-"_s) }, { u"amountKurus"_s, 30000 },
                { u"paymentMethod"_s, u"credit_card"_s }, { u"paidAt"_s, at },
                { u"referenceNo"_s, u"POS-4471"_s }, { u"note"_s, QString() },
                { u"recordedByEmail"_s, u"yonetici@tavrino.test"_s }, { u"voidedAt"_s, at },
                { u"voidReason"_s, u"Yanlış tutar girildi"_s } },
        };
        // Both ids are drawn first because each is used twice, in the record and as the key of its
        // image. The signed one gets the lower number although it is revision 2, so the order of
        // signatures follows from "revision", not from the ids.
        const QString signed_ = store.partId(u"wos-"_s);
        const QString refused = store.partId(u"wos-"_s);
        store.signatures[id] = {
            QJsonObject { { u"id"_s, refused }, { u"revision"_s, 1 }, { u"status"_s, u"refused"_s },
                { u"signerName"_s, u"Şule Çınar"_s },
                { u"refusalReason"_s, u"Kablo kanalı eksik"_s }, { u"workOrderVersionAtSign"_s, 3 },
                { u"signedAt"_s, at }, { u"isSuperseded"_s, true } },
            QJsonObject { { u"id"_s, signed_ }, { u"revision"_s, 2 }, { u"status"_s, u"signed"_s },
                { u"signerName"_s, u"Şule Çınar"_s }, { u"refusalReason"_s, QString() },
                { u"workOrderVersionAtSign"_s, 4 }, { u"signedAt"_s, at },
                { u"isSuperseded"_s, false } },
        };
        store.signatureBytes.insert(refused, work_orders::demoSignature(index));
        store.signatureBytes.insert(signed_, work_orders::demoSignature(index + 1));
    }
    // Tests the status the order ends in, not those it passed through: an "inProgress" order has
    // been "started" but gets no photos.
    if (status == u"completed" || status == u"started") {
        const QString before = store.partId(u"wof-"_s);
        const QString after = store.partId(u"wof-"_s);
        // The images are made before their records because sizeBytes is taken from the real data.
        const QByteArray png = work_orders::demoPhoto(index, "PNG");
        const QByteArray jpeg = work_orders::demoPhoto(index + 1, "JPEG");
        store.photos[id] = {
            QJsonObject { { u"id"_s, before }, { u"category"_s, u"before"_s },
                { u"caption"_s, u"Müdahale öncesi"_s }, { u"mimeType"_s, u"image/png"_s },
                { u"sizeBytes"_s, png.size() }, { u"createdAt"_s, at } },
            QJsonObject { { u"id"_s, after }, { u"category"_s, u"after"_s },
                { u"caption"_s, u"Müdahale sonrası"_s }, { u"mimeType"_s, u"image/jpeg"_s },
                { u"sizeBytes"_s, jpeg.size() }, { u"createdAt"_s, at } },
        };
        store.photoBytes.insert(before, png);
        store.photoBytes.insert(after, jpeg);
    }
}

} // namespace

// Neither reads nor sets store.seeded: a second call adds another batch under new numbers instead
// of replacing the first.
void seedWorkOrders(WorkOrderStore &store, const QString &companyId, const WorkOrderWorld &lists,
    bool demoData, int synthetic, const QDateTime &now)
{
    // Thousands of orders over a large inventory: every lookup by id, once each.
    WorkOrderWorld world = lists;
    // The index is built on a copy because the caller's lists are const.
    world.indexById();
    // Two per site is enough, as no order below asks for more.
    const QHash<QString, QJsonArray> assetsBySite = assetIdsBySite(world, 2);
    const QList<QJsonObject> sites = openSites(world);
    // Must come before the loop, where `i % sites.size()` would divide by zero. The store is still
    // untouched here.
    if (sites.isEmpty())
        return;
    const QList<DevFieldEmployee> &employees = fieldEmployeesOf(companyId);
    const QList<DevFieldTeam> &teams = fieldTeamsOf(companyId);
    const QString prefix = companyId == u"c-anka" ? u"wo-anka-"_s : u"wo-"_s + companyId + u'-';
    const QDate today = now.toLocalTime().date();
    // This reference is held through the whole loop, so nothing in it may add another company to
    // store.orders: a growing QHash can move its values.
    QList<QJsonObject> &orders = store.orders[companyId];
    const int demoCount = demoData ? int(std::size(kDemo)) : 0;

    for (int i = 0; i < demoCount + synthetic; ++i) {
        const bool demo = i < demoCount;
        // Generated orders cycle through the table too. After 15 demo rows, i = 15 takes the texts
        // of row 0, but status 15 % 13 = 2 and priority 15 % 4 = 3, "urgent".
        const DemoOrder &d = kDemo[i % int(std::size(kDemo))];
        // The counter belongs to the store, not the company, so numbers keep rising across
        // companies. Padding never cuts: 7 gives "0007" in the id and "00007" in the code, while
        // 123456 stays whole in both.
        const int number = store.nextNumber++;
        const QString id = prefix + QString::number(number).rightJustified(4, u'0');
        const QString code = u"IS-2025-"_s + QString::number(number).rightJustified(5, u'0');
        const QJsonObject &site = sites[i % sites.size()];
        // Goes back 10 to 49 days, plus a minute per index. With the 15 demo orders alone, the
        // first is created 25 days ago at 08:00 and the last 11 days ago at 08:14.
        const QDateTime createdAt = QDateTime(
            today.addDays(-10 - (demoCount + synthetic - i) % 40), QTime(8, 0), Qt::LocalTime)
                                        .addSecs(i * 60);
        const QString created = stampOf(createdAt);
        QJsonObject order = baseOrder(id, code, site, created);
        // The generated branch needs statusNames() to hold at least 13 entries.
        const QString status
            = demo ? QString::fromUtf16(d.status) : work_orders::statusNames()[i % 13];
        order.insert(u"title"_s,
            demo ? QString::fromUtf16(d.title)
                 : QString::fromUtf16(d.title) + u" #"_s + QString::number(number));
        order.insert(u"faultDescription"_s, QString::fromUtf16(d.fault));
        order.insert(u"serviceType"_s, QString::fromUtf16(d.serviceType));
        static const QStringList priorities = { u"low"_s, u"normal"_s, u"high"_s, u"urgent"_s };
        order.insert(u"priority"_s, demo ? QString::fromUtf16(d.priority) : priorities[i % 4]);
        // One device for an even index, two for an odd one, or fewer if the site has fewer.
        order.insert(
            u"assetIds"_s, firstIds(assetsBySite.value(site.value(u"id"_s).toString()), 1 + i % 2));
        order.insert(u"estimatedFeeKurus"_s, 150000 + (i % 7) * 25000);
        // Generated orders spread from 7 days ago to 7 days ahead, so they never hit the 99 that
        // means no plan.
        const int dayOffset = demo ? d.dayOffset : (i % 15) - 7;
        if (dayOffset != 99) {
            // The demo row with hour 23 has i = 13 and starts at 23:31 (91 % 60); its end, two
            // hours later, falls on the next day at 01:31.
            const QDateTime start = QDateTime(today.addDays(dayOffset),
                QTime(demo ? d.hour : 8 + i % 10, (i * 7) % 60), Qt::LocalTime);
            order.insert(u"plannedStartAt"_s, stampOf(start));
            order.insert(u"plannedEndAt"_s, stampOf(start.addSecs(2 * 3600)));
        }
        work_orders::addHistory(
            store, order, u"created"_s, QJsonValue(), u"new"_s, QString(), created);
        // All steps share this time, one hour after creation, so only their position in the
        // history tells their order.
        const QString at = stampOf(createdAt.addSecs(3600));
        for (const QString &step : pathTo(status)) {
            // On the first step the order has no status yet, hence the default "new". A completed
            // order thus records new to assigned, assigned to started, started to inProgress, and
            // inProgress to completed.
            const QString before = order.value(u"status"_s).toString(u"new"_s);
            // Without employees the step still sets the status, only no assignment is made. Every
            // third index also gets a team, if there is one.
            if (step == u"assigned" && !employees.isEmpty()) {
                const DevFieldEmployee &employee = employees[i % employees.size()];
                const QJsonValue team = (!teams.isEmpty() && i % 3 == 0)
                    ? QJsonValue(teams[i % teams.size()].id)
                    : QJsonValue();
                work_orders::addAssignment(
                    store, order, companyId, employee.id, team, u"Planlı görevlendirme"_s, at);
            }
            order.insert(u"status"_s, step);
            work_orders::addHistory(store, order, u"statusChanged"_s, before, step, QString(), at);
            work_orders::bumpVersion(order, at);
            if (step == u"started")
                order.insert(u"startedAt"_s, at);
            if (step == u"completed") {
                order.insert(u"completedAt"_s, at);
                order.insert(u"workPerformed"_s, u"Arızalı parça değiştirildi, test edildi."_s);
                order.insert(u"actualFeeKurus"_s, 192000);
            }
        }
        // Needed for "new", whose path is empty; for the other paths it repeats the last step.
        order.insert(u"status"_s, status);
        // Picks the last table row by position, so a row appended to kDemo would become the
        // archived one.
        if (demo && i == demoCount - 1)
            order.insert(u"archivedAt"_s, stampOf(createdAt.addDays(2)));
        work_orders::joinNames(order, world, companyId);
        if (demo)
            addParts(store, order, i, at);
        // The list takes a copy, so the order must be complete by now. Prepending puts the highest
        // number first.
        orders.prepend(order);
    }
}

} // namespace devserver
