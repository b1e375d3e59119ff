#include "app/areas/assets_area.h"

#include "core/utils/detached.h"
#include "features/assets/application/asset_controller.h"
#include "features/assets/data/repositories/api_asset_repository.h"
#include "features/sites/application/site_controller.h"

namespace tavrino {

AssetsArea::AssetsArea(std::shared_ptr<ApiAssetRepository> repository,
    CustomerController *customers, SiteController *sites)
    : m_controller(std::make_unique<AssetController>(std::move(repository), customers, sites))
{
    AssetController *assets = m_controller.get();
    m_siteListener = QObject::connect(
        sites, &SiteController::changed, assets, [assets] { assets->refreshRelationships(); });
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

} // namespace tavrino
