#pragma once

#include "app/area.h"

#include <memory>

namespace tavrino {

class AssetController;

// The device inventory: its controller over the asset repository and the customer and site
// controllers (its links redrawn by the controller chain whenever the sites change), its start-up
// load, the assets page, the device detail page that other areas open, and the device tab it
// lends the customer and site detail pages. Without the right to see devices the lent tab shows a
// neutral notice instead of an empty inventory.
class AssetsArea : public Area {
public:
    static void addRepositories(RouteBuilder &builder);

    explicit AssetsArea(AreaSetup &setup);
    ~AssetsArea() override;

    AssetsArea(const AssetsArea &) = delete;
    AssetsArea &operator=(const AssetsArea &) = delete;

    int destination() const override;
    QList<StartupLoad> startupLoads() override;
    QWidget *buildPage(const PageContext &context, QWidget *parent) override;
    QWidget *buildDetailPage(
        RecordKind kind, const QString &recordId, const PageContext &context) override;
    // "Cihazlar" for a customer, "Cihaz Envanteri" for a site.
    DetailTabs lentTabs(RecordKind host, const PageContext &context) override;

private:
    std::unique_ptr<AssetController> m_controller;
    bool m_permitted;
};

} // namespace tavrino
