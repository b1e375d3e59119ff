/*
 * Puts a work-order detail page on screen for a test, fed by a repository whose answers the test
 * sets beforehand. show() builds a controller over that repository, a page over the controller and
 * a navigator around the page, then waits for the page to finish loading. The page reaches the
 * controller through a raw pointer, so teardown closes dialogs first, then drops the navigator,
 * and the controller last.
 */
#pragma once

#include "core/navigation/page_navigator.h"
#include "core/widgets/message_bar.h"
#include "detail_repository.h"
#include "features/work_orders/application/work_order_controller.h"
#include "features/work_orders/presentation/pages/work_order_detail_page.h"
#include "support/coro_test.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>

#include <memory>

namespace testing {

// An order as the detail tests need it: built from members, everything else as a new order.
inline tavrino::WorkOrder detailOrder(std::function<void(tavrino::WorkOrderFields &)> change = {},
    const QString &id = QStringLiteral("wo-1"))
{
    tavrino::WorkOrderFields fields;
    fields.id = id;
    fields.workOrderCode = QStringLiteral("IS-2025-0001");
    fields.customerId = QStringLiteral("cu-1");
    fields.siteId = QStringLiteral("site-1");
    fields.title = QStringLiteral("Kamera arızası");
    fields.status = tavrino::WorkOrderStatus::assigned;
    fields.version = 4;
    fields.createdAt = *tavrino::IsoTimestamp::parse(QStringLiteral("2025-03-01T08:00:00Z"));
    // Runs after the defaults, so it can override any of them, the id included.
    if (change)
        change(fields);
    return tavrino::WorkOrder(std::move(fields));
}

// A detail page over a repository the test controls, on a navigator of its own, with the
// service form going to `pdfFolder` and recorded instead of opened.
struct DetailPageFixture {
    std::shared_ptr<DetailRepository> repository = std::make_shared<DetailRepository>();
    std::unique_ptr<tavrino::WorkOrderController> controller;
    std::unique_ptr<tavrino::PageNavigator> navigator;
    // Turns null when the page is deleted, which settle() relies on.
    QPointer<tavrino::WorkOrderDetailPage> page;
    QList<QUrl> opened;

    // Set before show(), so a test can still replace the order in between.
    DetailPageFixture() { repository->detail = detailOrder(); }
    ~DetailPageFixture()
    {
        closeAllDialogs();
        navigator.reset();
        controller.reset();
    }

    tavrino::WorkOrderDetailPage *show(const QString &pdfFolder = {},
        std::optional<tavrino::WorkOrderDetailPage::OrderDialogs> dialogs = {})
    {
        controller = std::make_unique<tavrino::WorkOrderController>(repository);
        tavrino::WorkOrderScreens screens;
        screens.workOrders = controller.get();
        page = new tavrino::WorkOrderDetailPage(screens, QStringLiteral("wo-1"), {});
        page->setServiceFormOutput({ pdfFolder, [this](const QUrl &url) { opened << url; } });
        if (dialogs)
            page->setOrderDialogs(*dialogs);
        navigator = std::make_unique<tavrino::PageNavigator>(new QWidget);
        navigator->push(page);
        navigator->resize(1300, 900);
        navigator->show();
        (void)QTest::qWaitForWindowExposed(navigator.get());
        // The result is ignored: a page still busy after the wait is returned as it is.
        settle();
        return page;
    }

    // Waits until no load and no action of the page runs.
    bool settle() const
    {
        // A deleted page never meets the condition, so the wait then runs its full five seconds
        // and gives false.
        return QTest::qWaitFor(
            [this] { return page && !page->isLoading() && !page->isActionRunning(); }, 5000);
    }

    static void closeAllDialogs()
    {
        // Collected first and guarded, because rejecting one dialog can delete another one in the
        // list.
        QList<QPointer<QDialog>> dialogs;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *d = qobject_cast<QDialog *>(w))
                dialogs.append(d);
        }
        for (const QPointer<QDialog> &d : dialogs) {
            if (d)
                d->reject();
        }
        // Lets the event loop run, so that deferred deletions and code waiting on the dialogs can
        // finish.
        QTest::qWait(20);
    }
};

inline QString messageText()
{
    // No bar and a bar without text both give an empty string.
    tavrino::MessageBar *bar = tavrino::MessageBar::current();
    return bar ? bar->text() : QString();
}

} // namespace testing
