// tavrino-devserver: the in-memory stand-in server over HTTPS on loopback, with demo data.
#include "dev_server.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    // A GUI application without a display: the service-form PDF needs fonts to write its text.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must come after the platform variable is set, since the constructor picks the platform.
    QGuiApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Tavrino development server"_s);
    parser.addHelpOption();
    const QCommandLineOption address(
        u"address"_s, u"Loopback address to listen on."_s, u"ip"_s, u"127.0.0.1"_s);
    const QCommandLineOption port(u"port"_s, u"Port to listen on."_s, u"port"_s, u"8443"_s);
    const QCommandLineOption cert(u"cert"_s, u"PEM certificate of the server."_s, u"file"_s);
    const QCommandLineOption key(u"key"_s, u"PEM private key of the server."_s, u"file"_s);
    const QCommandLineOption password(
        u"demo-password"_s, u"Password of the demo accounts."_s, u"text"_s);
    const QCommandLineOption pageSize(
        u"page-size"_s, u"Items per page of paged lists."_s, u"n"_s, u"50"_s);
    const QCommandLineOption seed(
        u"seed-customers"_s, u"Extra synthetic customers."_s, u"n"_s, u"0"_s);
    const QCommandLineOption seedSites(u"seed-sites"_s,
        u"Extra synthetic sites (of the synthetic customers, if any)."_s, u"n"_s, u"0"_s);
    const QCommandLineOption seedAssets(u"seed-assets"_s,
        u"Extra synthetic devices, spread over the first company's sites."_s, u"n"_s, u"0"_s);
    const QCommandLineOption seedEmployees(
        u"seed-employees"_s, u"Extra synthetic staff of the first company."_s, u"n"_s, u"0"_s);
    const QCommandLineOption seedTeams(
        u"seed-teams"_s, u"Extra synthetic teams of the synthetic staff."_s, u"n"_s, u"0"_s);
    const QCommandLineOption seedWorkOrders(u"seed-work-orders"_s,
        u"Extra synthetic work orders of the first company."_s, u"n"_s, u"0"_s);
    parser.addOptions({ address, port, cert, key, password, pageSize, seed, seedSites, seedAssets,
        seedEmployees, seedTeams, seedWorkOrders });
    // Handles --help and unknown options by itself: it prints its text and ends the process, so
    // the code below only sees a command line that parsed.
    parser.process(application);

    QTextStream err(stderr);
    // These three have no default. Mistakes on the command line end with exit code 2, a failure to
    // listen with 1, so a calling script can tell them apart.
    if (!parser.isSet(cert) || !parser.isSet(key) || !parser.isSet(password)) {
        err << "tavrino-devserver: --cert, --key and --demo-password are required\n";
        return 2;
    }
    // Only numeric addresses are parsed. A name such as "localhost" gives a null address, which is
    // not loopback, and is refused like an outside address.
    const QHostAddress host(parser.value(address));
    if (!host.isLoopback()) {
        err << "tavrino-devserver: only loopback addresses are served\n";
        return 2;
    }
    devserver::DevServerOptions options;
    options.demoPassword = parser.value(password);
    // Text that is not a number converts to 0, and the lower bounds catch that as well as negative
    // input. "--page-size abc" gives pages of one item, and "--seed-sites -5" gives no extra
    // sites.
    options.pageSize = qMax(1, parser.value(pageSize).toInt());
    options.seedCustomers = qMax(0, parser.value(seed).toInt());
    options.seedSites = qMax(0, parser.value(seedSites).toInt());
    options.seedAssets = qMax(0, parser.value(seedAssets).toInt());
    options.seedEmployees = qMax(0, parser.value(seedEmployees).toInt());
    options.seedTeams = qMax(0, parser.value(seedTeams).toInt());
    options.seedWorkOrders = qMax(0, parser.value(seedWorkOrders).toInt());
    // The options are handed over here, so all of them must be filled in before this line.
    devserver::DevServer server(options);
    // listenTls returns the port it got, or 0 when the certificate, the key or the listening
    // failed.
    if (!server.listenTls(
            parser.value(cert), parser.value(key), host, quint16(parser.value(port).toUInt()))) {
        err << "tavrino-devserver: cannot listen on " << parser.value(address) << ':'
            << parser.value(port) << '\n';
        return 1;
    }
    // The port is asked from the server, not the option, so that "--port 0" shows the port the
    // system chose. Qt::endl flushes the line, so a script waiting for it can go on.
    QTextStream(stdout) << "tavrino-devserver listening on https://" << parser.value(address) << ':'
                        << server.port() << "/api/v1" << Qt::endl;
    return QGuiApplication::exec();
}
