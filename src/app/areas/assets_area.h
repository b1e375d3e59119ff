#pragma once

#include <QMetaObject>

#include <memory>

namespace tavrino {

class ApiAssetRepository;
class AssetController;
class CustomerController;
class SiteController;

// The device inventory in the shell: its controller (over the asset repository and the customer
// and site controllers), told of every change of the site controller so that device screens show
// current site and customer names, and its start-up load. Its destination keeps the neutral page
// until the device screens join.
class AssetsArea {
public:
    AssetsArea(std::shared_ptr<ApiAssetRepository> repository, CustomerController *customers,
        SiteController *sites);
    ~AssetsArea();

    AssetsArea(const AssetsArea &) = delete;
    AssetsArea &operator=(const AssetsArea &) = delete;

    AssetController *controller() const { return m_controller.get(); }
    void startLoad();
    // Stops passing site changes on to the asset controller.
    void unhook();

private:
    std::unique_ptr<AssetController> m_controller;
    QMetaObject::Connection m_siteListener;
};

} // namespace tavrino
