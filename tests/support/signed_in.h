#pragma once

#include "core/network/api_request.h"
#include "core/network/https_transport.h"
#include "support/test_server.h"

#include <memory>

namespace testing {

// A session signed in straight through the transport, for tests of repositories and pages that
// need request functions without the sign-in gate. The functions send the token like the gate's,
// below the API base (never below auth/), and do no session checks.
class SignedIn {
public:
    SignedIn(TestServer &server, const QString &email);

    tavrino::ApiRequest request();
    tavrino::BinaryRequest binaryRequest();
    const QString &accessToken() const { return m_accessToken; }
    tavrino::HttpsTransport &transport() { return *m_transport; }

private:
    std::unique_ptr<tavrino::HttpsTransport> m_transport;
    QString m_accessToken;
};

} // namespace testing
