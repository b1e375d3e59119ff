#pragma once

#include "app/area.h"

#include <memory>

namespace tavrino {

class CustomerController;
class SiteController;
struct SiteScreens;

// The sites and branches: their controller over the site and the customer repository (fed every
// change of the customer list by the controller chain), its start-up load, the sites page, the
// site detail page that other areas open and the "Tesisler ve Şubeler" tab it lends the customer
// detail page. Needs the customers' controller.
class SitesArea : public Area {
public:
    static void addRepositories(RouteBuilder &builder);

    explicit SitesArea(AreaSetup &setup);
    ~SitesArea() override;

    SitesArea(const SitesArea &) = delete;
    SitesArea &operator=(const SitesArea &) = delete;

    int destination() const override;
    QList<StartupLoad> startupLoads() override;
    QWidget *buildPage(const PageContext &context, QWidget *parent) override;
    QWidget *buildDetailPage(
        RecordKind kind, const QString &recordId, const PageContext &context) override;
    DetailTabs lentTabs(RecordKind host, const PageContext &context) override;

private:
    SiteScreens screens() const;

    CustomerController *m_customers;
    std::unique_ptr<SiteController> m_controller;
};

} // namespace tavrino
