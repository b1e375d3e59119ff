/*
 * Small JSON texts are read through the fromJson functions of the domain models, and the result,
 * or a thrown FormatFailure, is compared with what is expected. For the table of orders, a row's
 * text is parsed, laid over the smallest order, read as a WorkOrder and flattened by describe into
 * one line of text. The other tests read items, payments, photos, signatures and dashboard figures
 * directly from small objects, and check the status table and its allowed transitions. No test
 * leaves state behind for another, so they can run in any order.
 */
#include "core/utils/failures.h"
#include "features/work_orders/domain/models/work_order.h"
#include "features/work_orders/domain/models/work_order_details.h"
#include "features/work_orders/work_order_fixtures.h"

#include <QJsonDocument>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;
using namespace testing;

namespace {

// Text that is not valid JSON gives an empty object here instead of an error, so a typo in a row
// reads as "{}".
QJsonObject parsed(const QString &json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

// One bar-separated line lets a single comparison cover several fields. A missing fee is written
// "-" so that it differs from a fee of 0, and an empty asset list leaves nothing between its bars,
// as in "1|-||open".
QString describe(const WorkOrder &order)
{
    const WorkOrderFields &f = order.fields();
    return workOrderStatusApiValue(f.status) + u'|' + workOrderPriorityTable().wireName(f.priority)
        + u'|' + workOrderServiceTypeTable().wireName(f.serviceType) + u'|'
        + QString::number(f.version) + u'|'
        + (f.estimatedFeeKurus ? QString::number(*f.estimatedFeeKurus) : u"-"_s) + u'|'
        + f.assetIds.join(u',') + u'|' + (order.isArchived() ? u"archived"_s : u"open"_s);
}

} // namespace

class TestWorkOrderRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Members added to the smallest order, and what the order reads as:
    // status|priority|serviceType|version|estimatedFee|assetIds|archive, or "!" for a failure.
    void order_data()
    {
        QTest::addColumn<QString>("members");
        QTest::addColumn<QString>("expected");
        // What the smallest order reads as. A row that expects this text says that its member
        // means the same, is ignored, or falls back to the default.
        const QString plain = u"new|normal|other|1|-||open"_s;
        QTest::newRow("defaults") << u"{}"_s << plain;
        QTest::newRow("status new") << u"{\"status\":\"new\"}"_s << plain;
        // The wire name is "new"; the enumerator's own name is no wire name but ends at the same
        // default.
        QTest::newRow("status member name") << u"{\"status\":\"newOrder\"}"_s << plain;
        // Matching is case-sensitive: "Completed" is not "completed", so it falls back to new.
        QTest::newRow("status capitalised") << u"{\"status\":\"Completed\"}"_s << plain;
        QTest::newRow("status known")
            << u"{\"status\":\"onTheWay\"}"_s << u"onTheWay|normal|other|1|-||open"_s;
        // The members differ in strictness. A status that is not text fails the order, while a
        // service type or priority of the wrong kind falls back to its default.
        QTest::newRow("status number fails") << u"{\"status\":5}"_s << u"!"_s;
        QTest::newRow("service type number") << u"{\"serviceType\":5}"_s << plain;
        QTest::newRow("service type unknown") << u"{\"serviceType\":\"repair\"}"_s << plain;
        QTest::newRow("known members")
            << u"{\"serviceType\":\"technicalSupport\",\"priority\":\"urgent\"}"_s
            << u"new|urgent|technicalSupport|1|-||open"_s;
        QTest::newRow("priority list") << u"{\"priority\":[\"high\"]}"_s << plain;
        // The fraction is cut off, not rounded: 3.7 becomes 3 and 1500.9 becomes 1500.
        QTest::newRow("fractions truncate") << u"{\"version\":3.7,\"estimatedFeeKurus\":1500.9}"_s
                                            << u"new|normal|other|3|1500||open"_s;
        // 1e19 lies above the largest signed 64-bit value, about 9.22e18, and must fail instead of
        // turning into a wrong amount.
        QTest::newRow("fee beyond 64 bits") << u"{\"estimatedFeeKurus\":1e19}"_s << u"!"_s;
        QTest::newRow("fee as text") << u"{\"actualFeeKurus\":\"15\"}"_s << u"!"_s;
        // The first occurrence keeps its place and the later one is dropped, so a,b,a,c becomes
        // a,b,c.
        QTest::newRow("repeated devices") << u"{\"assetIds\":[\"a\",\"b\",\"a\",\"c\"]}"_s
                                          << u"new|normal|other|1|-|a,b,c|open"_s;
        // One bad element fails the whole order; it is not skipped.
        QTest::newRow("device id number") << u"{\"assetIds\":[\"a\",1]}"_s << u"!"_s;
        QTest::newRow("assetIds null") << u"{\"assetIds\":null}"_s << plain;
        QTest::newRow("archived") << u"{\"archivedAt\":\"2025-03-02T10:00:00Z\"}"_s
                                  << u"new|normal|other|1|-||archived"_s;
        QTest::newRow("archivedAt null") << u"{\"archivedAt\":null}"_s << plain;
        QTest::newRow("updatedAt not ISO") << u"{\"updatedAt\":\"dün\"}"_s << u"!"_s;
        // Unlike archivedAt and assetIds, updatedAt is required, so null is a failure here.
        QTest::newRow("updatedAt missing") << u"{\"updatedAt\":null}"_s << u"!"_s;
        QTest::newRow("planned start not ISO") << u"{\"plannedStartAt\":\"yarın\"}"_s << u"!"_s;
        QTest::newRow("title missing") << u"{\"title\":null}"_s << u"!"_s;
        QTest::newRow("id number") << u"{\"id\":7}"_s << u"!"_s;
        QTest::newRow("customer code number") << u"{\"customerCode\":7}"_s << u"!"_s;
        QTest::newRow("createdBy number") << u"{\"createdByUserId\":7}"_s << u"!"_s;
        QTest::newRow("warning not text") << u"{\"scheduleWarnings\":[1]}"_s << u"!"_s;
        QTest::newRow("history not object") << u"{\"history\":[\"x\"]}"_s << u"!"_s;
        // The entry has an id but no occurredAt. The entries in orderMembers that carry both are
        // accepted.
        QTest::newRow("bad history entry") << u"{\"history\":[{\"id\":\"h\"}]}"_s << u"!"_s;
        QTest::newRow("bad assignment entry")
            << u"{\"assignments\":[{\"id\":\"a\",\"assignedAt\":\"2025-01-01T00:00:00Z\","
               "\"unassignedAt\":\"x\"}]}"_s
            << u"!"_s;
        QTest::newRow("unknown keys ignored") << u"{\"somethingElse\":{\"a\":1}}"_s << plain;
    }
    void order()
    {
        QFETCH(QString, members);
        QFETCH(QString, expected);
        QString read;
        try {
            // Only FormatFailure counts as the expected "!". Any other exception leaves the test,
            // so it can't pass for a rejected order.
            read = describe(WorkOrder::fromJson(withMembers(minimalOrderJson(), parsed(members))));
        } catch (const FormatFailure &) {
            read = u"!"_s;
        }
        QCOMPARE(read, expected);
    }

    // Microseconds and names come through; optional names stay none, not the empty text.
    void orderMembers()
    {
        // Present, null and absent members stand side by side: siteName has a value,
        // assignedTeamName is null and customerName is not given at all.
        const WorkOrder order = orderWith(parsed(
            u"{\"plannedStartAt\":\"2025-03-04T09:30:00.123456+03:00\",\"siteName\":\"Merkez\","
            "\"assignedTeamName\":null,\"scheduleWarnings\":[\"Çakışma\"],"
            "\"history\":[{\"id\":\"h1\",\"toStatus\":\"completed\","
            "\"occurredAt\":\"2025-03-04T10:00:00Z\"},{\"id\":\"h2\","
            "\"occurredAt\":\"2025-03-04T11:00:00Z\"}],"
            "\"assignments\":[{\"id\":\"a1\",\"assignedAt\":\"2025-03-04T09:00:00Z\","
            "\"unassignedAt\":null}]}"_s));
        // 09:30 at +03:00 is 06:30 in UTC. All six fractional digits must survive, more than the
        // milliseconds a QDateTime holds.
        QCOMPARE(order->plannedStartAt->toUtcString(), u"2025-03-04T06:30:00.123456Z"_s);
        QCOMPARE(order->createdAt.toUtcString(), u"2025-03-01T08:00:00.000Z"_s);
        QCOMPARE(order->siteName, std::optional<QString>(u"Merkez"_s));
        QVERIFY(!order->assignedTeamName);
        QVERIFY(!order->customerName);
        QCOMPARE(order->scheduleWarnings, QStringList { u"Çakışma"_s });
        QCOMPARE(order->history.size(), 2);
        // A status missing from a history entry stays none, whereas a missing status of the order
        // itself reads as new.
        QVERIFY(!order->history[0].fromStatus);
        QCOMPARE(order->history[0].toStatus, std::optional(WorkOrderStatus::completed));
        QVERIFY(!order->history[1].fromStatus && !order->history[1].toStatus);
        // The entry names no action, so this is the default.
        QCOMPARE(order->history[1].action, u"updated"_s);
        QCOMPARE(order->assignments.size(), 1);
        // The entry has no isActive, which reads as false. It is not worked out from the null
        // unassignedAt.
        QVERIFY(!order->assignments[0].isActive);
        QVERIFY(!order->assignments[0].employeeName);
    }

    void statuses()
    {
        const EnumTable<WorkOrderStatus> &table = workOrderStatusTable();
        QCOMPARE(table.values().size(), 13);
        QCOMPARE(workOrderStatusApiValue(WorkOrderStatus::newOrder), u"new"_s);
        QCOMPARE(workOrderStatusFromApi(u"new"_s), WorkOrderStatus::newOrder);
        // No value at all is treated like the first status, not as an error.
        QCOMPARE(workOrderStatusFromApi(std::nullopt), WorkOrderStatus::newOrder);
        for (WorkOrderStatus status : table.values()) {
            // The round trip of newOrder is already checked above against its literal wire name.
            if (status != WorkOrderStatus::newOrder)
                QCOMPARE(workOrderStatusFromApi(workOrderStatusApiValue(status)), status);
            // No status offers itself.
            QVERIFY(!allowedNextStatuses(status).contains(status));
        }
        QVERIFY(allowedNextStatuses(WorkOrderStatus::completed).isEmpty());
        QVERIFY(allowedNextStatuses(WorkOrderStatus::cancelled).isEmpty());
        // The two lists must be equal in order as well as content once inProgress is taken out,
        // because a status never offers itself.
        QList<WorkOrderStatus> startedWithoutInProgress
            = allowedNextStatuses(WorkOrderStatus::started);
        startedWithoutInProgress.removeAll(WorkOrderStatus::inProgress);
        QCOMPARE(allowedNextStatuses(WorkOrderStatus::inProgress), startedWithoutInProgress);
        QCOMPARE(allowedNextStatuses(WorkOrderStatus::newOrder),
            (QList<WorkOrderStatus> { WorkOrderStatus::planned, WorkOrderStatus::assigned,
                WorkOrderStatus::postponed, WorkOrderStatus::cancelled }));
        QCOMPARE(
            workOrderStatusLabel(WorkOrderStatus::awaitingApproval), u"Müşteri Onayı Bekleniyor"_s);
        QCOMPARE(workOrderServiceTypeLabel(WorkOrderServiceType::survey), u"Keşif"_s);
        QCOMPARE(workOrderPriorityLabel(WorkOrderPriority::urgent), u"Acil"_s);
    }

    void items()
    {
        // The total is taken as sent: with no items it stays 500, and the absent subtotal reads as
        // 0.
        const auto none = WorkOrderItemsSummary::fromJson(parsed(u"{\"totalKurus\":500}"_s));
        QVERIFY(none.items.isEmpty());
        QCOMPARE(none.totalKurus, 500);
        QCOMPARE(none.subtotalKurus, 0);
        const auto summary
            = WorkOrderItemsSummary::fromJson(parsed(u"{\"items\":[{\"id\":\"i1\"}]}"_s));
        const WorkOrderItemEntry &line = summary.items.first();
        // These are the defaults of a line that carries only an id. Quantities are in thousandths
        // and VAT in hundredths of a percent, so this is one "adet" at 20 %.
        QCOMPARE(line.quantityScaled, 1000);
        QCOMPARE(line.unit, u"adet"_s);
        QCOMPARE(line.itemType, u"material"_s);
        QCOMPARE(line.vatRateBps, 2000);
        QVERIFY_THROWS_EXCEPTION(FormatFailure,
            WorkOrderItemsSummary::fromJson(parsed(u"{\"items\":[{\"lineVatKurus\":\"1\"}]}"_s)));
        QVERIFY_THROWS_EXCEPTION(
            FormatFailure, WorkOrderItemsSummary::fromJson(parsed(u"{\"items\":[5]}"_s)));
    }

    void payments()
    {
        // Lower bound for the payment whose paidAt can't be read. The second taken off leaves a
        // margin for clock precision.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        const auto summary = WorkOrderPaymentsSummary::fromJson(parsed(
            u"{\"paymentStatus\":\"overdue\",\"items\":[{\"voidedAt\":17,\"paymentMethod\":\"\"},"
            "{\"voidedAt\":\"dün\",\"paidAt\":\"dün\"},"
            "{\"voidedAt\":\"2025-03-04T10:00:00.5Z\",\"paymentMethod\":\"bank_transfer\"}]}"_s));
        // A payment status without a label of its own is shown as the raw text.
        QCOMPARE(summary.statusLabel(), u"overdue"_s);
        QCOMPARE(summary.items.size(), 3);
        // Only a voidedAt that can be read as a time voids a payment. The number 17 and the text
        // "dün" both leave it valid.
        QVERIFY(!summary.items[0].isVoided());
        QCOMPARE(summary.items[0].methodLabel(), u""_s);
        QVERIFY(!summary.items[1].isVoided());
        // Unreadable text in paidAt is replaced by the current time, so the value can't be earlier
        // than the start of this test.
        QVERIFY(summary.items[1].paidAt.toDateTime() >= before);
        QVERIFY(summary.items[2].isVoided());
        QCOMPARE(summary.items[2].methodLabel(), u"Havale / EFT"_s);
        QCOMPARE(WorkOrderPaymentsSummary::empty().statusLabel(), u"Ödenmedi"_s);
        // A paidAt that is not text at all fails, unlike the unreadable text above.
        QVERIFY_THROWS_EXCEPTION(FormatFailure,
            WorkOrderPaymentsSummary::fromJson(parsed(u"{\"items\":[{\"paidAt\":5}]}"_s)));
    }

    void photosAndSignatures()
    {
        // An unreadable createdAt does not stop a photo from being read, while a size given as
        // text does.
        const auto photo = WorkOrderPhotoEntry::fromJson(
            parsed(u"{\"category\":\"faulty_asset\",\"createdAt\":\"ne zaman\"}"_s));
        QCOMPARE(photo.categoryLabel(), u"Arızalı Cihaz"_s);
        QVERIFY_THROWS_EXCEPTION(
            FormatFailure, WorkOrderPhotoEntry::fromJson(parsed(u"{\"sizeBytes\":\"1\"}"_s)));
        // A signature without a status counts as signed; "refused" does not.
        QVERIFY(WorkOrderSignatureEntry::fromJson(parsed(u"{}"_s)).isSigned());
        const auto refused
            = WorkOrderSignatureEntry::fromJson(parsed(u"{\"status\":\"refused\"}"_s));
        QVERIFY(!refused.isSigned());
        QCOMPARE(refused.revision, 1);
    }

    void dashboard()
    {
        QJsonObject json = parsed(u"{\"todayCount\":3.9,\"employeeWorkload\":[{\"employeeId\":"
                                  "\"e1\",\"employeeCode\":\"P-1\",\"fullName\":\"Ayşe\"}]}"_s);
        QJsonArray recent;
        // The recent orders are read as complete orders, so a whole minimal order is needed here.
        recent.append(minimalOrderJson());
        json.insert(u"recent"_s, recent);
        const auto stats = WorkOrderDashboardStats::fromJson(json);
        QCOMPARE(stats.todayCount, 3);
        QCOMPARE(stats.totalActiveCount, 0);
        QCOMPARE(stats.employeeWorkload.first().fullName, u"Ayşe"_s);
        QCOMPARE(stats.recent.first()->id, u"wo-1"_s);
        // Without employeeId the workload entry fails, and the dashboard with it. The entry above
        // has all three members.
        QVERIFY_THROWS_EXCEPTION(FormatFailure,
            WorkOrderDashboardStats::fromJson(parsed(
                u"{\"employeeWorkload\":[{\"employeeCode\":\"P-1\",\"fullName\":\"A\"}]}"_s)));
        // The object that was just accepted is reused with one change: a recent order that has
        // nothing but an id. That alone must fail the dashboard.
        json.insert(u"recent"_s, QJsonArray { QJsonObject { { u"id"_s, u"x"_s } } });
        QVERIFY_THROWS_EXCEPTION(FormatFailure, WorkOrderDashboardStats::fromJson(json));
    }
};

QTEST_GUILESS_MAIN(TestWorkOrderRecords)
#include "tst_work_order_records.moc"
