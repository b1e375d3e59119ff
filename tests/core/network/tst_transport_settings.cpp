#include "core/network/https_transport.h"
#include "support/test_server.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;

// Its own process: the system's store of authorities is read at most once per process, and this
// test needs it unread.
class TestTransportSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void extraAuthorityWaitsForTheFirstConnection()
    {
        QFile ca(testing::certificateDir() + u"/ca.pem"_s);
        QVERIFY(ca.open(QIODevice::ReadOnly));
        const QByteArray pem = ca.readAll();

        // Settling the settings, as the program does before its first window, reads nothing.
        QElapsedTimer clock;
        clock.start();
        TransportSettings settings;
        settings.base = u"https://127.0.0.1:1/api/v1"_s;
        settings.trustPem(pem);
        const qint64 settling = clock.nsecsElapsed();

        clock.restart();
        const QSslConfiguration tls = settings.tlsConfiguration();
        const qint64 firstConnection = clock.nsecsElapsed();
        const QList<QSslCertificate> trusted = tls.caCertificates();
        QVERIFY(trusted.contains(QSslCertificate::fromData(pem).first()));
        if (trusted.size() < 2)
            QSKIP("this system lists no certificate authorities");
        QVERIFY(tls.peerVerifyMode() != QSslSocket::VerifyNone);
        QVERIFY2(settling * 4 < firstConnection,
            qPrintable(u"settling took %1 µs, the first connection's configuration %2 µs"_s
                           .arg(settling / 1000)
                           .arg(firstConnection / 1000)));
    }
};

QTEST_GUILESS_MAIN(TestTransportSettings)
#include "tst_transport_settings.moc"
