#pragma once

#include "core/network/https_transport.h"
#include "dev_server.h"

#include <memory>

namespace testing {

// The demo password every test server uses.
inline const QString kDemoPassword = QStringLiteral("demo-parola-123");

QString certificateDir(const QString &which = QStringLiteral("trusted"));

// A development server on a free loopback port with the test certificate, in this process and on
// this event loop, plus transport settings that trust it with short time-outs.
struct TestServer {
    explicit TestServer(devserver::DevServerOptions options = defaultOptions());

    static devserver::DevServerOptions defaultOptions();

    // Trusts the test authority; time-outs scaled down so that expiry tests run in milliseconds.
    tavrino::TransportSettings settings() const;

    std::unique_ptr<devserver::DevServer> server;
};

// Settings for the given base with the test authority trusted.
tavrino::TransportSettings trustedSettings(const QString &base);

} // namespace testing
