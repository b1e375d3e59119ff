#pragma once

#include "core/network/api_request.h"
#include "core/session/shell_session.h"

#include <QList>
#include <QSet>
#include <QString>

#include <map>
#include <memory>
#include <typeindex>

namespace tavrino {

// What the shell is built with: the company, the enabled destinations and the repositories the
// installed areas made, each holding the company id and the request function of its permission.
// A repository is found by its type; each type is made once per route.
class ShellRoute {
public:
    QString companyId;
    QSet<int> enabledDestinations;

    template <typename T> void addRepository(std::shared_ptr<T> repository)
    {
        m_repositories[std::type_index(typeid(T))] = std::move(repository);
    }
    // Null when no installed area made one (the settings gateway without "settings").
    template <typename T> std::shared_ptr<T> repository() const
    {
        const auto found = m_repositories.find(std::type_index(typeid(T)));
        if (found == m_repositories.end())
            return nullptr;
        return std::static_pointer_cast<T>(found->second);
    }

private:
    std::map<std::type_index, std::shared_ptr<void>> m_repositories;
};

// What an area's install unit makes its repositories with: the session's grants and request
// functions, and the route they go into. A session without a maker of request functions gets
// ones that refuse every call, the way a call outside the session fails.
class RouteBuilder {
public:
    RouteBuilder(const ShellSession &session, ShellRoute &route);

    const QString &companyId() const { return m_session.companyId; }
    bool grants(const QString &permission) const { return m_session.grants(permission); }
    ApiRequest request(const QString &permission) const;
    BinaryRequest binaryRequest(const QString &permission) const;
    ShellRoute &route() const { return m_route; }

private:
    const ShellSession &m_session;
    ShellRoute &m_route;
};

struct AreaInstall;

// Runs once per shell, with the session as it was when the shell was built: every installed
// area (the client's own unless told otherwise) adds its repositories, in the order of
// installation.
ShellRoute buildShellRoute(const ShellSession &session);
ShellRoute buildShellRoute(const ShellSession &session, const QList<AreaInstall> &areas);

} // namespace tavrino
