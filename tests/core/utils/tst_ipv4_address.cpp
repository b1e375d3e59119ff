/*
 * Feeds texts to parseIpv4 and turns what it accepts back into text with formatIpv4, so one
 * expected text per row checks both directions.
 */
#include "core/utils/ipv4_address.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;

class TestIpv4Address : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsOnlyStrictDottedQuads_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("read"); // formatted back; empty when refused
        QTest::newRow("plain") << u"192.168.1.10"_s << u"192.168.1.10"_s;
        QTest::newRow("zeros and limits") << u"0.0.0.255"_s << u"0.0.0.255"_s;
        QTest::newRow("octet over 255") << u"192.168.1.256"_s << QString();
        QTest::newRow("three parts") << u"192.168.1"_s << QString();
        QTest::newRow("two parts") << u"10.1"_s << QString();
        QTest::newRow("five parts") << u"1.2.3.4.5"_s << QString();
        // Some readers take a leading zero as octal, which would make 010 mean 8, so the form is
        // refused rather than read as 10.
        QTest::newRow("leading zero") << u"010.0.0.1"_s << QString();
        QTest::newRow("hexadecimal") << u"0x0a.0.0.1"_s << QString();
        QTest::newRow("empty part") << u"10..0.1"_s << QString();
        QTest::newRow("trailing dot") << u"10.0.0.1."_s << QString();
        QTest::newRow("blanks are not trimmed") << u" 10.0.0.1"_s << QString();
        QTest::newRow("prefix length") << u"10.0.0.1/24"_s << QString();
        QTest::newRow("sign") << u"+10.0.0.1"_s << QString();
        // The last character is the Arabic-Indic digit one, which Unicode counts as a digit too.
        QTest::newRow("non-ASCII digit") << u"10.0.0.١"_s << QString();
        // The last part is worth 4 and well in range, but its leading zeros rule it out.
        QTest::newRow("many digits") << u"1.2.3.0000000000004"_s << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void readsOnlyStrictDottedQuads()
    {
        QFETCH(QString, text);
        QFETCH(QString, read);
        const std::optional<Ipv4Octets> octets = parseIpv4(text);
        QCOMPARE(octets ? formatIpv4(*octets) : QString(), read);
    }
};

QTEST_GUILESS_MAIN(TestIpv4Address)
#include "tst_ipv4_address.moc"
