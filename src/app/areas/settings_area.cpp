/*
 * Builds the company profile page over a shared gateway; without one, the null result makes the
 * shell show its pending page instead.
 */
#include "app/areas/settings_area.h"

#include "features/settings/company_profile_gateway.h"
#include "features/settings/company_profile_page.h"

namespace tavrino {

SettingsArea::SettingsArea(std::shared_ptr<CompanyProfileGateway> gateway)
    : m_gateway(std::move(gateway))
{
}

QWidget *SettingsArea::buildPage(QWidget *parent) const
{
    if (!m_gateway)
        return nullptr;
    return new CompanyProfilePage(m_gateway, parent);
}

} // namespace tavrino
