#include "features/work_orders/presentation/widgets/work_order_form_values.h"

#include "core/utils/money.h"
#include "features/assets/application/asset_controller.h"
#include "features/customers/application/customer_controller.h"
#include "features/employees/application/employee_controller.h"
#include "features/sites/application/site_controller.h"
#include "features/teams/application/team_controller.h"

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

QString entryText(const QString &code, const QString &name)
{
    return code + u" · "_s + name;
}

} // namespace

FeeEntry parseFeeEntry(const QString &text)
{
    if (text.trimmed().isEmpty())
        return {};
    const std::optional<qint64> kurus = parseAmountKurus(text);
    if (!kurus || *kurus < 0)
        return { .valid = false, .kurus = std::nullopt };
    return { .valid = true, .kurus = kurus };
}

QString feeFieldText(std::optional<qint64> kurus)
{
    if (!kurus)
        return {};
    const qint64 value = *kurus;
    const quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    return (value < 0 ? u"-"_s : QString()) + QString::number(magnitude / 100) + u'.'
        + QString::number(magnitude % 100).rightJustified(2, u'0');
}

ComboEntries offeredCustomers(const CustomerController *customers)
{
    ComboEntries entries;
    if (!customers)
        return entries;
    for (const Customer &customer : customers->customers()) {
        if (customer.isActive() && !customer.isArchived())
            entries.append({ entryText(customer.customerCode(), customer.name()), customer.id() });
    }
    return entries;
}

ComboEntries offeredSites(const SiteController *sites, const std::optional<QString> &customerId)
{
    ComboEntries entries;
    if (!sites || !customerId)
        return entries;
    for (const CustomerSite &site : sites->sites()) {
        if (site.customerId() == *customerId && site.isActive() && !site.isArchived())
            entries.append({ entryText(site.siteCode(), site.name()), site.id() });
    }
    return entries;
}

ComboEntries offeredAssets(const AssetController *assets, const std::optional<QString> &siteId)
{
    ComboEntries entries;
    if (!assets || !siteId)
        return entries;
    for (const Asset &asset : assets->assets()) {
        if (asset.isAtSite(*siteId) && !asset.isArchived())
            entries.append({ entryText(asset.assetCode(), asset.name()), asset.id() });
    }
    return entries;
}

ComboEntries offeredTechnicians(const EmployeeController *employees)
{
    ComboEntries entries;
    if (!employees)
        return entries;
    for (const Employee &employee : employees->employees()) {
        const bool fieldRole = employee.role() == EmployeeRole::teamLeader
            || employee.role() == EmployeeRole::technician;
        if (fieldRole && employee.isActive() && !employee.isArchived()
            && employee.availability() == EmployeeAvailability::available) {
            entries.append(
                { entryText(employee.employeeCode(), employee.fullName()), employee.id() });
        }
    }
    return entries;
}

ComboEntries offeredTeams(const TeamController *teams)
{
    ComboEntries entries;
    if (!teams)
        return entries;
    for (const Team &team : teams->teams()) {
        if (team.isOpen())
            entries.append({ entryText(team.teamCode(), team.name()), team.id() });
    }
    return entries;
}

} // namespace tavrino
