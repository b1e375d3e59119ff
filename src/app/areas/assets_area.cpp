/*
 * Connects the device inventory to the shell. The controller is built over the route's asset
 * repository and the customer and site controllers, then shared by the start-up load, the pages
 * and the lent tab. The customer and site areas must be installed first, since `get` ends the
 * program when their controllers are missing.
 */
#include "app/areas/assets_area.h"

#include "core/utils/detached.h"
#include "features/assets/application/asset_controller.h"
#include "features/assets/data/repositories/api_asset_repository.h"
#include "features/assets/presentation/pages/asset_detail_page.h"
#include "features/assets/presentation/pages/assets_page.h"
#include "features/assets/presentation/widgets/asset_scope_tab.h"
#include "features/customers/application/customer_controller.h"
#include "features/shell/presentation/shell_destinations.h"
#include "features/sites/application/site_controller.h"

using namespace Qt::StringLiterals;

namespace tavrino {

void AssetsArea::addRepositories(RouteBuilder &builder)
{
    builder.route().addRepository(
        std::make_shared<ApiAssetRepository>(builder.companyId(), builder.request(u"assets"_s)));
}

AssetsArea::AssetsArea(AreaSetup &setup)
    : m_controller(std::make_unique<AssetController>(setup.route.repository<ApiAssetRepository>(),
        setup.controllers.get<CustomerController>(), setup.controllers.get<SiteController>()))
    , m_permitted(setup.route.enabledDestinations.contains(destination::assets))
{
    // Areas installed later find the controller here; the list holds only a guarded pointer, and
    // this area stays the owner.
    setup.controllers.add(m_controller.get());
}

AssetsArea::~AssetsArea()
{
    // Disposed while still whole; the unique_ptr deletes it after this body.
    m_controller->dispose();
}

int AssetsArea::destination() const
{
    return destination::assets;
}

QList<StartupLoad> AssetsArea::startupLoads()
{
    AssetController *assets = m_controller.get();
    return { { LoadSlot::assets, [assets] { runDetached(assets->load()); } } };
}

QWidget *AssetsArea::buildPage(const PageContext &context, QWidget *parent)
{
    return new AssetsPage(m_controller.get(), context, parent);
}

QWidget *AssetsArea::buildDetailPage(
    RecordKind kind, const QString &recordId, const PageContext &context)
{
    if (kind != RecordKind::asset || !m_permitted)
        return nullptr;
    // Made without a parent, so the caller has to take it over.
    return new AssetDetailPage(m_controller.get(), recordId, context);
}

DetailTabs AssetsArea::lentTabs(RecordKind host, const PageContext &context)
{
    // Left unset here: both branches that go on assign it, and the third returns.
    AssetScopeTab::Scope scope;
    DetailTab tab;
    if (host == RecordKind::customer) {
        scope = AssetScopeTab::Scope::Customer;
        tab.title = u"Cihazlar"_s;
    } else if (host == RecordKind::site) {
        scope = AssetScopeTab::Scope::Site;
        tab.title = u"Cihaz Envanteri"_s;
    } else {
        return {};
    }
    // Runs later, when the detail page builds the tab, so everything is captured by value. The tab
    // is lent even without the permission, and the flag tells it which content to show.
    tab.build = [assets = m_controller.get(), scope, context, permitted = m_permitted](
                    const QString &recordId, QWidget *parent) -> QWidget * {
        return new AssetScopeTab(assets, scope, recordId, context, permitted, parent);
    };
    return { tab };
}

} // namespace tavrino
