#pragma once

#include "core/navigation/detail_tab.h"
#include "core/navigation/record_pages.h"
#include "features/shell/presentation/shell_content.h"

#include <QMetaObject>

#include <memory>

class QWidget;

namespace tavrino {

class ApiAssetRepository;
class AssetController;
class CustomerController;
class SiteController;

// The device inventory in the shell: its controller (over the customer and site controllers),
// which redraws its relationships whenever the sites change; its start-up load; its destination
// page; and the device tab it lends the customer and site detail pages. Without the right to see
// devices (`permitted` false) the lent tab shows a neutral notice instead of an empty inventory.
class AssetsArea {
public:
    AssetsArea(std::shared_ptr<ApiAssetRepository> repository, CustomerController *customers,
        SiteController *sites, bool permitted);
    ~AssetsArea();

    AssetsArea(const AssetsArea &) = delete;
    AssetsArea &operator=(const AssetsArea &) = delete;

    AssetController *controller() const { return m_controller.get(); }
    void startLoad();
    // Stops following the site controller.
    void unhook();
    // `recordPages` opens the customer and site of a device from its detail page.
    QWidget *buildPage(const ShellPageActions &actions, RecordPages recordPages, QWidget *parent);
    // "Cihazlar" for the customer detail page.
    DetailTabs customerTabs(RecordPages recordPages);
    // "Cihaz Envanteri" for the site detail page.
    DetailTabs siteTabs(RecordPages recordPages);

private:
    std::unique_ptr<AssetController> m_controller;
    bool m_permitted;
    QMetaObject::Connection m_siteListener;
};

} // namespace tavrino
