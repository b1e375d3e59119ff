/*
 * Signs in first and clears the request log afterwards, so the login does not appear in it.
 */
#include "support/server_session.h"

namespace testing {

ServerSession::ServerSession(const QString &email, devserver::DevServerOptions options)
    : m_server(std::move(options))
    , m_session(std::make_unique<SignedIn>(m_server, email))
{
    m_server.server->clearLog();
}

} // namespace testing
