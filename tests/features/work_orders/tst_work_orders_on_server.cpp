/*
 * Whole round trips run through the controller, the HTTP repository and a development server that
 * init starts for each test. init signs in as the demo manager, builds the controller on the
 * session's request functions and loads the orders. The tests then filter, write and read back,
 * each write passing on the version that the previous one returned. runTask drives a coroutine to
 * its end and gives its result, while failureOf gives the text of a failure that is expected.
 * cleanup drops the controller before the session it sends its requests through.
 */
#include "demo_accounts.h"
#include "features/work_orders/application/work_order_controller.h"
#include "features/work_orders/data/repositories/api_work_order_repository.h"
#include "support/coro_test.h"
#include "support/server_session.h"

#include <QImage>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;

// The controller over the real repository and the development server, as the shell uses it.
class TestWorkOrdersOnServer : public QObject {
    Q_OBJECT

private:
    // Declared before the controller so that it is also destroyed after it.
    std::unique_ptr<testing::ServerSession> m_fixture;
    std::unique_ptr<WorkOrderController> m_controller;

    devserver::DevServer &server() { return m_fixture->server(); }

    // Looks only among the orders the controller holds now, by exact title. A missing title ends
    // the program in qFatal, so nothing needs to be returned after the loop.
    const WorkOrder &first(const QString &title) const
    {
        for (const WorkOrder &order : m_controller->orders()) {
            if (order->title == title)
                return order;
        }
        qFatal("no such order");
    }

private Q_SLOTS:
    void init()
    {
        auto options = testing::TestServer::defaultOptions();
        // Small enough that the demo orders don't fit on one page. The check for at least 14 open
        // orders can only pass if the load goes on past the first 7.
        options.pageSize = 7;
        m_fixture
            = std::make_unique<testing::ServerSession>(devserver::demo::managerEmail, options);
        m_controller
            = std::make_unique<WorkOrderController>(std::make_shared<ApiWorkOrderRepository>(
                devserver::demo::ankaId, m_fixture->request(), m_fixture->binaryRequest()));
        // The tests read orders() straight away, so the first load has to be finished here.
        testing::runTask(m_controller->load());
        QVERIFY(!m_controller->errorMessage());
    }
    void cleanup()
    {
        // The repository inside the controller holds request functions of the fixture, so the
        // controller has to go first.
        m_controller.reset();
        m_fixture.reset();
    }

    void loadFilterAndPlan()
    {
        const qsizetype open = m_controller->orders().size();
        QVERIFY(open >= 14);
        // Counts are compared with the open orders, so the demo data may grow; only the single
        // archived order is fixed.
        testing::runTask(m_controller->setIncludeArchived(true));
        QCOMPARE(m_controller->orders().size(), open + 1);
        QCOMPARE(m_controller->filteredOrders().size(), open + 1);
        testing::runTask(m_controller->setIncludeArchived(false));
        QCOMPARE(m_controller->orders().size(), open);

        m_controller->setSearchQuery(u"OTOPARK BARİYERİ"_s);
        QCOMPARE(m_controller->filteredOrders().size(), 1);
        // The filters work together, so the search is emptied before priority is tried alone.
        m_controller->setSearchQuery(QString());
        m_controller->setPriorityFilter(WorkOrderPriority::urgent);
        for (const WorkOrder &order : m_controller->filteredOrders())
            QCOMPARE(order->priority, WorkOrderPriority::urgent);
        // The loop above also passes on an empty list; this makes sure that it compared something.
        QVERIFY(!m_controller->filteredOrders().isEmpty());

        // Today's plan holds the orders whose planned start falls on today's local date, in order.
        m_controller->setScheduleDate(QDateTime::currentDateTime());
        const QList<WorkOrder> today = m_controller->dailyScheduleOrders();
        QVERIFY(today.size() >= 4);
        for (qsizetype i = 0; i < today.size(); ++i) {
            QCOMPARE(today[i]->plannedStartAt->localDate(), QDate::currentDate());
            // Equal start times are allowed; only a later order with an earlier start is wrong.
            if (i > 0)
                QVERIFY(!(*today[i]->plannedStartAt < *today[i - 1]->plannedStartAt));
        }
        m_controller->stepScheduleDay(1);
        for (const WorkOrder &order : m_controller->dailyScheduleOrders())
            QCOMPARE(order->plannedStartAt->localDate(), QDate::currentDate().addDays(1));
    }

    void writesAndVersions()
    {
        // Lends an existing customer and site to the new order. It is a copy, because the created
        // order takes the first place in the list.
        const WorkOrder model = m_controller->orders().first();
        const WorkOrder created = testing::runTask(
            m_controller->create(CreateWorkOrderInput { .customerId = model->customerId,
                .siteId = model->siteId,
                .title = u"  Yeni kamera arızası "_s,
                .priority = WorkOrderPriority::high,
                .plannedStartAt = IsoTimestamp::parse(u"2025-06-02T09:30:00.250001+03:00"_s),
                .estimatedFeeKurus = 125050 }));
        // The list is updated without a reload: the new order stands first, with its title
        // trimmed.
        QCOMPARE(m_controller->orders().first()->id, created->id);
        QCOMPARE(created->title, u"Yeni kamera arızası"_s);
        QCOMPARE(created->status, WorkOrderStatus::newOrder);
        QCOMPARE(created->version, 1);
        // 09:30 at +03:00 comes back as 06:30 UTC, with the microseconds intact after the trip to
        // the server.
        QCOMPARE(created->plannedStartAt->toUtcString(), u"2025-06-02T06:30:00.250001Z"_s);
        QVERIFY(m_controller->dashboard()); // refreshed quietly after the write

        // Sent twice on purpose. The first time expectedVersion 1 matches; the second time the
        // stored order is already at version 2.
        UpdateWorkOrderInput edit { .id = created->id,
            .expectedVersion = created->version,
            .title = u"Kamera arızası (düzenlendi)"_s,
            .priority = WorkOrderPriority::urgent,
            .clearPlannedStartAt = true,
            .clearPlannedEndAt = true,
            .estimatedFeeKurus = 99000 };
        const WorkOrder edited = testing::runTask(m_controller->update(edit));
        QCOMPARE(edited->version, 2);
        QVERIFY(!edited->plannedStartAt);
        QCOMPARE(edited->estimatedFeeKurus, std::optional<qint64>(99000));
        QCOMPARE(m_controller->orders().first()->title, u"Kamera arızası (düzenlendi)"_s);
        // The version the user saw is stale now.
        QCOMPARE(testing::failureOf(m_controller->update(edit)),
            u"Bad state: İş emri durumu veya sürümü çakıştı. Listeyi yenileyip tekrar deneyin."_s);
        // The refused write leaves the order in the list as the first edit made it.
        QCOMPARE(m_controller->orders().first()->version, 2);

        // Assigning also moves the status to assigned and trims the note. It needs the version
        // returned by the edit, not the one from creation.
        const WorkOrder assigned = testing::runTask(m_controller->assign(
            edited->id, u"emp-anka-0001"_s, edited->version, u" ilk ekip "_s, std::nullopt));
        QCOMPARE(assigned->status, WorkOrderStatus::assigned);
        QCOMPARE(assigned->assignedEmployeeName, std::optional<QString>(u"Ayşe Demir"_s));
        QCOMPARE(assigned->assignments.last().note, u"ilk ekip"_s);
        // An unknown employee gives the message for invalid data, not the one for a conflict. The
        // refusal doesn't use up a version: the next write still succeeds with assigned->version.
        QCOMPARE(testing::failureOf(m_controller->assign(
                     edited->id, u"emp-yok"_s, assigned->version, QString(), std::nullopt)),
            u"Bad state: İş emri bilgileri veya görevlendirme uygunluğu geçersiz."_s);

        // The client's own table must offer the step that the server is then asked to take.
        QVERIFY(allowedNextStatuses(assigned->status).contains(WorkOrderStatus::onTheWay));
        const WorkOrder moving = testing::runTask(m_controller->changeStatus(
            assigned->id, WorkOrderStatus::onTheWay, assigned->version, u"yola çıkıldı"_s));
        QCOMPARE(moving->status, WorkOrderStatus::onTheWay);
        QCOMPARE(moving->history.last().toStatus, std::optional(WorkOrderStatus::onTheWay));
        QCOMPARE(moving->version, assigned->version + 1);
        // A transition the state does not allow is refused as a conflict.
        QCOMPARE(testing::failureOf(m_controller->changeStatus(
                     moving->id, WorkOrderStatus::completed, moving->version, QString())),
            u"Bad state: İş emri durumu veya sürümü çakıştı. Listeyi yenileyip tekrar deneyin."_s);
    }

    void linesPaymentsAndMedia()
    {
        const WorkOrder order = first(u"Güç kaynağı değişimi"_s);
        const QString id = order->id;
        // Counted before anything is added, so the checks below don't depend on how many lines the
        // demo order has.
        const int lines = int(testing::runTask(m_controller->getItems(id)).items.size());
        // The description is trimmed and the blank unit becomes "adet", as read back below.
        testing::runTask(m_controller->addItem(id,
            CreateWorkOrderItemInput { .itemType = u"labor"_s,
                .description = u" Kablo çekimi "_s,
                .unit = u" "_s,
                .quantityScaled = 2500,
                .unitPriceKurus = 12000,
                .vatRateBps = 1000 }));
        WorkOrderItemsSummary items = testing::runTask(m_controller->getItems(id));
        QCOMPARE(items.items.size(), lines + 1);
        const WorkOrderItemEntry added = items.items.last();
        QCOMPARE(added.unit, u"adet"_s);
        QCOMPARE(added.description, u"Kablo çekimi"_s);
        // 2500 thousandths at 12000 make 30000, and 10 % VAT brings the line to 33000.
        QCOMPARE(added.lineTotalKurus, 33000);
        testing::runTask(m_controller->deleteItem(id, added.id));
        QCOMPARE(testing::runTask(m_controller->getItems(id)).items.size(), lines);

        // The blank last argument comes back as an empty referenceNo, not as a space.
        testing::runTask(
            m_controller->recordPayment(id, 40000, u"kalan"_s, u"bank_transfer"_s, u" "_s));
        WorkOrderPaymentsSummary payments = testing::runTask(m_controller->getPayments(id));
        const WorkOrderPaymentEntry paid = payments.items.last();
        QCOMPARE(paid.amountKurus, 40000);
        QVERIFY(paid.referenceNo.isEmpty());
        QVERIFY(!paid.isVoided());
        testing::runTask(m_controller->voidPayment(id, paid.id, u" yanlış hesap "_s));
        // A voided payment stays in the list. It is still the last entry, now marked and with its
        // trimmed reason.
        payments = testing::runTask(m_controller->getPayments(id));
        QVERIFY(payments.items.last().isVoided());
        QCOMPARE(payments.items.last().voidReason, u"yanlış hesap"_s);

        const QList<WorkOrderPhotoEntry> photos = testing::runTask(m_controller->getPhotos(id));
        QCOMPARE(photos.size(), 2);
        for (const WorkOrderPhotoEntry &photo : photos) {
            // Image bytes are fetched through the repository itself. QImage is null when the bytes
            // can't be decoded, so this checks the content and not only that something arrived.
            const QByteArray bytes
                = testing::runTask(m_controller->repository()->getPhotoBytes(id, photo.id));
            QVERIFY(!QImage::fromData(bytes).isNull());
        }
        const QList<WorkOrderSignatureEntry> signatures
            = testing::runTask(m_controller->getSignatures(id));
        const QByteArray png = testing::runTask(
            m_controller->repository()->getSignatureImageBytes(id, signatures.last().id));
        QCOMPARE(QImage::fromData(png, "PNG").width(), 240);
        const QByteArray pdf = testing::runTask(m_controller->downloadServiceReportPdf(id));
        // The signature that a PDF begins with, followed by a size that a bare header would not
        // reach.
        QVERIFY(pdf.startsWith("%PDF-"));
        QVERIFY(pdf.size() > 500);
        // Comes last because the photos are fetched above.
        testing::runTask(m_controller->deletePhoto(id, photos.first().id));
        QCOMPARE(testing::runTask(m_controller->getPhotos(id)).size(), 1);
    }

    // The figures are computed from the stored orders and need both permissions.
    void dashboardFigures()
    {
        testing::runTask(m_controller->loadDashboard());
        QVERIFY(m_controller->dashboard());
        const WorkOrderDashboardStats stats = *m_controller->dashboard();
        QCOMPARE(stats.recent.size(), 5);
        QCOMPARE(stats.employeeWorkload.size(), 4);
        QVERIFY(stats.urgentCount >= 2);
        // Not an equality: an active order may be in a status that neither of the two figures
        // counts.
        QVERIFY(stats.totalActiveCount >= stats.pendingCount + stats.inProgressCount);
        // Counts the urgent orders again from the loaded list, leaving out completed and cancelled
        // ones, to compare with the server's figure.
        qint64 urgent = 0;
        for (const WorkOrder &order : m_controller->orders()) {
            if (order->priority == WorkOrderPriority::urgent
                && order->status != WorkOrderStatus::completed
                && order->status != WorkOrderStatus::cancelled)
                ++urgent;
        }
        QCOMPARE(stats.urgentCount, urgent);
    }
};

QTEST_MAIN(TestWorkOrdersOnServer)
#include "tst_work_orders_on_server.moc"
