#include "app/shell_route.h"

#include "core/utils/failures.h"
#include "features/assets/data/repositories/api_asset_repository.h"
#include "features/customers/data/repositories/api_customer_repository.h"
#include "features/settings/company_profile_gateway.h"
#include "features/shell/presentation/shell_destinations.h"
#include "features/sites/data/repositories/api_site_repository.h"
#include "features/work_orders/data/repositories/api_work_order_repository.h"

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// A session without a maker of request functions has no binding to match: every call fails the
// way a call outside the session does, instead of calling an empty function.
QCoro::Task<JsonAnswer> refusedRequest(QString, QString, std::optional<QJsonObject>)
{
    throw StateFailure(u"Şirket oturumu sona erdi."_s);
    co_return std::nullopt;
}

QCoro::Task<QByteArray> refusedBinaryRequest(QString, QString)
{
    throw StateFailure(u"Şirket oturumu sona erdi."_s);
    co_return QByteArray();
}

ApiRequest requestFor(const ShellSession &session, const QString &permission)
{
    if (session.requestFor) {
        if (ApiRequest request = session.requestFor(permission))
            return request;
    }
    return ApiRequest(&refusedRequest);
}

BinaryRequest binaryRequestFor(const ShellSession &session, const QString &permission)
{
    if (session.binaryRequestFor) {
        if (BinaryRequest request = session.binaryRequestFor(permission))
            return request;
    }
    return BinaryRequest(&refusedBinaryRequest);
}

} // namespace

ShellRoute buildShellRoute(const ShellSession &session)
{
    ShellRoute route;
    route.companyId = session.companyId;
    route.customerRepository = std::make_shared<ApiCustomerRepository>(
        session.companyId, requestFor(session, u"customers"_s));
    route.siteRepository
        = std::make_shared<ApiSiteRepository>(session.companyId, requestFor(session, u"sites"_s));
    route.assetRepository
        = std::make_shared<ApiAssetRepository>(session.companyId, requestFor(session, u"assets"_s));
    route.workOrderRepository = std::make_shared<ApiWorkOrderRepository>(session.companyId,
        requestFor(session, u"service"_s), binaryRequestFor(session, u"service"_s));
    if (session.grants(u"settings"_s)) {
        std::optional<ApiRequest> users;
        if (session.grants(u"users"_s))
            users = requestFor(session, u"users"_s);
        route.companyProfileGateway = std::make_shared<CompanyProfileGateway>(session.companyId,
            requestFor(session, u"settings"_s), binaryRequestFor(session, u"settings"_s),
            std::move(users));
    }
    route.enabledDestinations = enabledDestinationsFor(session.permissions);
    return route;
}

} // namespace tavrino
