#pragma once

#include "core/session/shell_session.h"

#include <QSet>
#include <QString>

#include <memory>

namespace tavrino {

class ApiAssetRepository;
class ApiCustomerRepository;
class ApiSiteRepository;
class CompanyProfileGateway;
class ApiWorkOrderRepository;

// What the shell is built with: the enabled destinations and one repository per business area,
// each holding the company id and the request function of its permission. The repositories of
// the other areas join here as their areas land (employees, teams, work orders).
struct ShellRoute {
    QString companyId;
    QSet<int> enabledDestinations;
    std::shared_ptr<ApiCustomerRepository> customerRepository;
    std::shared_ptr<ApiSiteRepository> siteRepository;
    std::shared_ptr<ApiAssetRepository> assetRepository;
    // Bound to "service"; its JSON and byte calls.
    std::shared_ptr<ApiWorkOrderRepository> workOrderRepository;
    // Only when the context grants "settings"; its users function only with "users".
    std::shared_ptr<CompanyProfileGateway> companyProfileGateway;
};

// Runs once per shell, with the session as it was when the shell was built.
ShellRoute buildShellRoute(const ShellSession &session);

} // namespace tavrino
