/*
 * Runs a TLS development server for tests and builds client settings that trust its authority;
 * both sides read the same certificate directory, so server.pem must chain to ca.pem there.
 */
#include "support/test_server.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace testing {

QString certificateDir(const QString &which)
{
    // The macro must expand to a string literal, since QStringLiteral builds its data at compile
    // time.
    return QStringLiteral(TAVRINO_TEST_CERT_DIR) + u'/' + which;
}

devserver::DevServerOptions TestServer::defaultOptions()
{
    devserver::DevServerOptions options;
    options.demoPassword = kDemoPassword;
    options.pageSize = 50;
    return options;
}

TestServer::TestServer(devserver::DevServerOptions options)
    : server(std::make_unique<devserver::DevServer>(std::move(options)))
{
    const QString dir = certificateDir();
    // qFatal aborts the whole test binary, so no test runs against a server that is not listening.
    if (!server->listenTls(dir + u"/server.pem"_s, dir + u"/server.key"_s))
        qFatal("test server: cannot listen (are the test certificates generated?)");
}

tavrino::TransportSettings trustedSettings(const QString &base)
{
    tavrino::TransportSettings settings;
    settings.base = base;
    QFile ca(certificateDir() + u"/ca.pem"_s);
    if (!ca.open(QIODevice::ReadOnly))
        qFatal("test server: no test authority certificate");
    settings.trustPem(ca.readAll());
    return settings;
}

tavrino::TransportSettings TestServer::settings() const
{
    return trustedSettings(server->baseUrl());
}

} // namespace testing
