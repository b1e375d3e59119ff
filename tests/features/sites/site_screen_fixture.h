/*
 * Builds the state that the site screen tests start from: fake repositories holding fixed
 * customers and sites, two controllers loaded from them, and the SiteScreens value that pages
 * take. The fixture fills the repositories, creates the controllers, runs both loads and then
 * empties the call logs, in that order. Tests steer later answers through the same repositories
 * and reach widgets by object name through child().
 */
#pragma once

#include "../customers/customer_fixtures.h"
#include "core/navigation/page_navigator.h"
#include "features/customers/application/customer_controller.h"
#include "features/sites/application/site_controller.h"
#include "features/sites/presentation/pages/site_screen_actions.h"
#include "site_fixtures.h"
#include "support/coro_test.h"
#include "support/open_dialog.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace testing {

// The customers and sites the screen tests show: an inactive and an archived customer, cities in
// case variants, one site whose customer is unknown, one archived and one inactive site.
inline QList<tavrino::Customer> screenCustomers()
{
    using namespace Qt::StringLiterals;
    return { makeCustomer({ .id = u"c1"_s,
                 .code = u"MUS-1"_s,
                 .name = u"Işık Elektronik"_s,
                 .type = tavrino::CustomerType::corporate }),
        makeCustomer({ .id = u"c2"_s, .code = u"MUS-2"_s, .name = u"Çamlık Evleri"_s }),
        makeCustomer(
            { .id = u"c3"_s, .code = u"MUS-3"_s, .name = u"Pasif Firma"_s, .active = false }),
        makeCustomer(
            { .id = u"c4"_s, .code = u"MUS-4"_s, .name = u"Eski Firma"_s, .archived = true }) };
}

// Ids and codes run in the same order, s1 with TES-01 up to s6 with TES-06, so sorting by code
// keeps the order written here. With archived s4 hidden, five rows remain. s3 has a latitude
// without a longitude, and s5 is given neither city nor district.
inline QList<tavrino::CustomerSite> screenSites()
{
    using namespace Qt::StringLiterals;
    using tavrino::SiteType;
    return {
        makeSite({ .id = u"s1"_s,
            .code = u"TES-01"_s,
            .customerId = u"c1"_s,
            .name = u"Şişli Merkez"_s,
            .type = SiteType::headquarters,
            .city = u"İstanbul"_s,
            .district = u"Şişli"_s,
            .contact = u"Şule"_s,
            .phone = u"0212 1"_s,
            .latitude = 41.0,
            .longitude = 28.9784 }),
        makeSite({ .id = u"s2"_s,
            .code = u"TES-02"_s,
            .customerId = u"c1"_s,
            .name = u"Hadımköy Depo"_s,
            .type = SiteType::warehouse,
            .active = false,
            .city = u"istanbul"_s }),
        makeSite({ .id = u"s3"_s,
            .code = u"TES-03"_s,
            .customerId = u"c2"_s,
            .name = u"A Blok"_s,
            .district = u"Ümraniye"_s,
            .latitude = 40.5 }),
        makeSite({ .id = u"s4"_s,
            .code = u"TES-04"_s,
            .customerId = u"c2"_s,
            .name = u"B Blok"_s,
            .archived = true }),
        makeSite({ .id = u"s5"_s,
            .code = u"TES-05"_s,
            .customerId = u"gone"_s,
            .name = u"Eski Şantiye"_s }),
        makeSite({ .id = u"s6"_s,
            .code = u"TES-06"_s,
            .customerId = u"c3"_s,
            .name = u"Pasif Firma Deposu"_s }),
    };
}

// Loaded controllers over fake repositories, the screens' context and a navigator to push to.
struct SiteScreenFixture {
    // The fixture keeps its own reference to each fake, so a test can queue answers or failures
    // after the controllers have been built on them.
    std::shared_ptr<FakeSiteRepository> siteRepository = std::make_shared<FakeSiteRepository>();
    std::shared_ptr<FakeCustomerRepository> customerRepository
        = std::make_shared<FakeCustomerRepository>();
    std::unique_ptr<tavrino::CustomerController> customers;
    std::unique_ptr<tavrino::SiteController> sites;

    SiteScreenFixture()
    {
        // The fakes must hold their records before the loads below, which read them.
        siteRepository->server = screenSites();
        customerRepository->server = screenCustomers();
        customers = std::make_unique<tavrino::CustomerController>(customerRepository);
        sites = std::make_unique<tavrino::SiteController>(siteRepository, customerRepository);
        runTask(customers->load());
        runTask(sites->load());
        // Drops the calls made by the two loads, so a test finds only what its own steps caused.
        customerRepository->calls.clear();
        siteRepository->calls.clear();
    }

    // The result borrows both controllers as plain pointers, so pages built from it must be gone
    // before this fixture is.
    tavrino::SiteScreens screens() const
    {
        tavrino::SiteScreens screens;
        screens.sites = sites.get();
        screens.customers = customers.get();
        return screens;
    }
};

template <typename T> T *child(QObject *root, const QString &name)
{
    // The search covers the whole subtree, not just direct children. A missing name ends the
    // process through qFatal, so callers may use the result without a null check.
    T *found = root->findChild<T *>(name);
    if (!found)
        qFatal("no child %s", qPrintable(name));
    return found;
}

} // namespace testing
