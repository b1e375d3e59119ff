#pragma once

#include "app/area.h"

#include <memory>

namespace tavrino {

class CompanyProfileGateway;

// The settings: the company profile gateway (made only when the session grants "settings"; its
// users function only with "users") and the company profile page, which reads the profile each
// time it is built. No controller of the shell's and no start-up load.
class SettingsArea : public Area {
public:
    static void addRepositories(RouteBuilder &builder);

    explicit SettingsArea(AreaSetup &setup);

    int destination() const override;
    // Null without the gateway: the neutral page.
    QWidget *buildPage(const PageContext &context, QWidget *parent) override;

private:
    std::shared_ptr<CompanyProfileGateway> m_gateway;
};

} // namespace tavrino
