/*
 * Offers the company profile page when the route grants settings. The gateway made for the route
 * is the only state, and there is no start-up load.
 */
#include "app/areas/settings_area.h"

#include "features/settings/company_profile_gateway.h"
#include "features/settings/company_profile_page.h"
#include "features/shell/presentation/shell_destinations.h"

using namespace Qt::StringLiterals;

namespace tavrino {

void SettingsArea::addRepositories(RouteBuilder &builder)
{
    if (!builder.grants(u"settings"_s))
        return;
    // Stays empty without the users grant; the gateway is made all the same.
    std::optional<ApiRequest> users;
    if (builder.grants(u"users"_s))
        users = builder.request(u"users"_s);
    builder.route().addRepository(std::make_shared<CompanyProfileGateway>(builder.companyId(),
        builder.request(u"settings"_s), builder.binaryRequest(u"settings"_s), std::move(users)));
}

SettingsArea::SettingsArea(AreaSetup &setup)
    : m_gateway(setup.route.repository<CompanyProfileGateway>())
{
}

int SettingsArea::destination() const
{
    return destination::settings;
}

QWidget *SettingsArea::buildPage(const PageContext &context, QWidget *parent)
{
    Q_UNUSED(context)
    if (!m_gateway)
        return nullptr;
    // Reached only with a gateway; the null above leaves the destination its neutral page.
    return new CompanyProfilePage(m_gateway, parent);
}

} // namespace tavrino
