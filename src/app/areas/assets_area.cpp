#include "app/areas/assets_area.h"

#include "core/utils/detached.h"
#include "features/assets/application/asset_controller.h"
#include "features/assets/data/repositories/api_asset_repository.h"
#include "features/assets/presentation/pages/assets_page.h"
#include "features/assets/presentation/widgets/asset_scope_tab.h"
#include "features/sites/application/site_controller.h"

using namespace Qt::StringLiterals;

namespace tavrino {

AssetsArea::AssetsArea(std::shared_ptr<ApiAssetRepository> repository,
    CustomerController *customers, SiteController *sites, bool permitted)
    : m_controller(std::make_unique<AssetController>(std::move(repository), customers, sites))
    , m_permitted(permitted)
{
    AssetController *assets = m_controller.get();
    m_siteListener = QObject::connect(
        sites, &SiteController::listChanged, assets, [assets] { assets->refreshRelationships(); });
}

AssetsArea::~AssetsArea()
{
    unhook();
    m_controller->dispose();
}

void AssetsArea::unhook()
{
    QObject::disconnect(m_siteListener);
}

void AssetsArea::startLoad()
{
    runDetached(m_controller->load());
}

QWidget *AssetsArea::buildPage(
    const ShellPageActions &actions, RecordPages recordPages, QWidget *parent)
{
    std::function<void(const Asset &)> onCreateWorkOrder;
    if (actions.createWorkOrder) {
        // Nothing happens for a device whose site is not in the site list.
        onCreateWorkOrder
            = [create = actions.createWorkOrder, assets = m_controller.get()](const Asset &asset) {
                  const std::optional<CustomerSite> site = assets->siteFor(asset.siteId());
                  if (!site)
                      return;
                  create(WorkOrderPreselection { .customerId = site->customerId(),
                      .siteId = site->id(),
                      .assetIds = { asset.id() } });
              };
    }
    return new AssetsPage(
        m_controller.get(), std::move(recordPages), std::move(onCreateWorkOrder), parent);
}

DetailTabs AssetsArea::customerTabs(RecordPages recordPages)
{
    DetailTab tab;
    tab.title = u"Cihazlar"_s;
    tab.build = [assets = m_controller.get(), permitted = m_permitted, recordPages](
                    const QString &customerId, QWidget *parent) -> QWidget * {
        return new AssetScopeTab(
            assets, AssetScopeTab::Scope::Customer, customerId, recordPages, permitted, parent);
    };
    return { tab };
}

DetailTabs AssetsArea::siteTabs(RecordPages recordPages)
{
    DetailTab tab;
    tab.title = u"Cihaz Envanteri"_s;
    tab.build = [assets = m_controller.get(), permitted = m_permitted, recordPages](
                    const QString &siteId, QWidget *parent) -> QWidget * {
        return new AssetScopeTab(
            assets, AssetScopeTab::Scope::Site, siteId, recordPages, permitted, parent);
    };
    return { tab };
}

} // namespace tavrino
