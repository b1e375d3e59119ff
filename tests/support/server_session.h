#pragma once

#include "core/network/api_request.h"
#include "demo_accounts.h"
#include "support/signed_in.h"
#include "support/test_server.h"

#include <memory>

namespace testing {

// Where every test of a repository, a gateway or a page over the real server starts: a fresh
// development server, one account signed in on it, and an empty request log. Make one in init()
// and drop it in cleanup(), so that each test function sees the demo data as seeded.
class ServerSession {
public:
    explicit ServerSession(const QString &email = devserver::demo::managerEmail,
        devserver::DevServerOptions options = TestServer::defaultOptions());

    devserver::DevServer &server() { return *m_server.server; }
    TestServer &testServer() { return m_server; }
    SignedIn &session() { return *m_session; }
    tavrino::ApiRequest request() { return m_session->request(); }
    tavrino::BinaryRequest binaryRequest() { return m_session->binaryRequest(); }

private:
    TestServer m_server; // declared first: the session's transport goes before its server
    std::unique_ptr<SignedIn> m_session;
};

} // namespace testing
