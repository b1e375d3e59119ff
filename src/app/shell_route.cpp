/*
 * Turns a signed-in session into the route the shell is built on: the company, the enabled
 * destinations, then each area's repositories through a shared RouteBuilder. The builder holds
 * references to session and route, so it must not outlive either.
 */
#include "app/shell_route.h"

#include "app/installed_areas.h"
#include "core/utils/failures.h"
#include "features/shell/presentation/shell_destinations.h"

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

QCoro::Task<JsonAnswer> refusedRequest(QString, QString, std::optional<QJsonObject>)
{
    // The co_return below is never reached, but it makes this a coroutine: the failure is kept in
    // the task and thrown where the caller awaits it, not at the call.
    throw StateFailure(u"Şirket oturumu sona erdi."_s);
    co_return std::nullopt;
}

QCoro::Task<QByteArray> refusedBinaryRequest(QString, QString)
{
    throw StateFailure(u"Şirket oturumu sona erdi."_s);
    co_return QByteArray();
}

} // namespace

RouteBuilder::RouteBuilder(const ShellSession &session, ShellRoute &route)
    : m_session(session)
    , m_route(route)
{
}

ApiRequest RouteBuilder::request(const QString &permission) const
{
    // Both a session without a maker and a maker that gives an empty function end in the refusing
    // request, so repositories never receive an empty one.
    if (m_session.requestFor) {
        if (ApiRequest request = m_session.requestFor(permission))
            return request;
    }
    return ApiRequest(&refusedRequest);
}

BinaryRequest RouteBuilder::binaryRequest(const QString &permission) const
{
    if (m_session.binaryRequestFor) {
        if (BinaryRequest request = m_session.binaryRequestFor(permission))
            return request;
    }
    return BinaryRequest(&refusedBinaryRequest);
}

ShellRoute buildShellRoute(const ShellSession &session)
{
    return buildShellRoute(session, installedAreas());
}

ShellRoute buildShellRoute(const ShellSession &session, const QList<AreaInstall> &areas)
{
    ShellRoute route;
    route.companyId = session.companyId;
    route.enabledDestinations = enabledDestinationsFor(session.permissions);
    RouteBuilder builder(session, route);
    for (const AreaInstall &install : areas)
        install.addRepositories(builder);
    return route;
}

} // namespace tavrino
