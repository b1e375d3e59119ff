/*
 * Sets up the controllers for tests of the device screens and helps those tests reach into live
 * widgets. AssetScreens fills the in-memory repositories, builds the customer, site and device
 * controllers on top of them and runs their loads to the end, so a test starts with complete
 * lists. The free functions find a named child, remove leftover dialogs and read the current
 * message. The device controller holds plain pointers to the other two, which fixes the order of
 * construction and teardown.
 */
#pragma once

#include "asset_fixtures.h"
#include "core/navigation/page_navigator.h"
#include "core/widgets/message_bar.h"
#include "features/assets/application/asset_controller.h"
#include "features/customers/application/customer_controller.h"
#include "features/sites/application/site_controller.h"
#include "support/coro_test.h"
#include "support/open_dialog.h"

#include "../customers/customer_fixtures.h"
#include "../sites/site_fixtures.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QtTest>

#include <memory>
#include <type_traits>

namespace testing {

// The three controllers of the device screens over in-memory repositories, loaded with a small
// company: customer A (active, sites A1 active, A2 active, A3 passive), customer B (passive, site
// B1) and customer C (active, only an archived site C1).
struct AssetScreens {
    // The repositories are shared with the controllers, so a test can change `server` or queue a
    // failure after construction and the controllers meet it on their next call.
    std::shared_ptr<FakeCustomerRepository> customerRepository
        = std::make_shared<FakeCustomerRepository>();
    std::shared_ptr<FakeSiteRepository> siteRepository = std::make_shared<FakeSiteRepository>();
    std::shared_ptr<FakeAssetRepository> assetRepository = std::make_shared<FakeAssetRepository>();
    std::unique_ptr<tavrino::CustomerController> customers;
    std::unique_ptr<tavrino::SiteController> sites;
    std::unique_ptr<tavrino::AssetController> assets;

    explicit AssetScreens(QList<tavrino::Asset> devices)
    {
        // A message disappears after 200 ms, which keeps tests that wait for it short. The setting
        // is static and so outlasts this object.
        tavrino::MessageBar::setDisplayDuration(std::chrono::milliseconds(200));
        customerRepository->server = {
            makeCustomer({ .id = QStringLiteral("A"),
                .code = QStringLiteral("MUS-A"),
                .name = QStringLiteral("Alfa Güvenlik") }),
            makeCustomer({ .id = QStringLiteral("B"),
                .code = QStringLiteral("MUS-B"),
                .name = QStringLiteral("Beta Yapı"),
                .active = false }),
            makeCustomer({ .id = QStringLiteral("C"),
                .code = QStringLiteral("MUS-C"),
                .name = QStringLiteral("Ceta Enerji") }),
        };
        siteRepository->server = {
            makeSite({ .id = QStringLiteral("A1"),
                .code = QStringLiteral("TES-A1"),
                .customerId = QStringLiteral("A"),
                .name = QStringLiteral("Alfa Merkez") }),
            makeSite({ .id = QStringLiteral("A2"),
                .code = QStringLiteral("TES-A2"),
                .customerId = QStringLiteral("A"),
                .name = QStringLiteral("Alfa Depo") }),
            makeSite({ .id = QStringLiteral("A3"),
                .code = QStringLiteral("TES-A3"),
                .customerId = QStringLiteral("A"),
                .name = QStringLiteral("Alfa Eski"),
                .active = false }),
            makeSite({ .id = QStringLiteral("B1"),
                .code = QStringLiteral("TES-B1"),
                .customerId = QStringLiteral("B"),
                .name = QStringLiteral("Beta Şantiye") }),
            makeSite({ .id = QStringLiteral("C1"),
                .code = QStringLiteral("TES-C1"),
                .customerId = QStringLiteral("C"),
                .name = QStringLiteral("Ceta Santral"),
                .archived = true }),
        };
        // The devices come from the test and may name any site, including the passive A3, the
        // archived C1 or one that is not listed.
        assetRepository->server = devices;
        customers = std::make_unique<tavrino::CustomerController>(customerRepository);
        sites = std::make_unique<tavrino::SiteController>(siteRepository, customerRepository);
        assets = std::make_unique<tavrino::AssetController>(
            assetRepository, customers.get(), sites.get());
        // Customers load before sites and sites before devices, so the links from device to site
        // to customer can be resolved when the devices arrive.
        runTask(customers->load());
        runTask(sites->load());
        runTask(assets->load());
    }
    ~AssetScreens()
    {
        // The device controller goes first because it points at the other two; the customer
        // controller goes last.
        assets.reset();
        sites.reset();
        customers->dispose();
        customers.reset();
    }
};

// The child `name` of type T below `root`. A missing one fails the running test function, which
// then goes on against a blank stand-in instead of crashing the whole binary.
template <typename T> T *child(QObject *root, const QString &name)
{
    if (T *found = root->findChild<T *>(name))
        return found;
    // qFail records the failure but does not leave the test function, so a value must still be
    // returned. The place reported is this header; the child's name in the message tells which
    // lookup failed.
    QTest::qFail(qPrintable(QStringLiteral("no child ") + name), __FILE__, __LINE__);
    if constexpr (std::is_default_constructible_v<T>) {
        // One object per type, shared by all later misses and not deleted. What a test sets on it
        // is still there at the next miss.
        static T *const standIn = new T;
        return standIn;
    } else {
        // A type without a default constructor offers nothing to return, so the run is aborted
        // here.
        qFatal("no child %s", qPrintable(name));
    }
}

// Deletes every dialog still open; one may take others with it.
inline void closeDialogs()
{
    // Guarded pointers, since deleting a dialog also deletes its child dialogs. Their entries turn
    // null, and deleting null does nothing; plain pointers would be deleted twice.
    QList<QPointer<QDialog>> dialogs;
    // The list includes hidden windows, so a dialog that was closed but not deleted goes as well.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *d = qobject_cast<QDialog *>(w))
            dialogs.append(d);
    }
    for (const QPointer<QDialog> &d : dialogs)
        delete d.data();
}

inline QString messageBarText()
{
    tavrino::MessageBar *bar = tavrino::MessageBar::current();
    // Empty when no bar is showing, so a test can compare the text without checking for a bar
    // first.
    return bar ? bar->text() : QString();
}

} // namespace testing
