// The host's portable arithmetic: argument conversion, DPI scaling, the title-bar theme and the
// paths of the engine project.
#include "host/core/dpi_scale.h"
#include "host/core/engine_project.h"
#include "host/core/system_theme.h"
#include "host/core/wide_to_utf8.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino::host;

// These stand at global scope because the macro specialises a Qt template, and before the first
// column that uses the types.
Q_DECLARE_METATYPE(std::u16string)
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::optional<std::uint32_t>)
Q_DECLARE_METATYPE(std::optional<TitleBarTheme>)

namespace {

// The parentheses choose the constructor that takes a count and a character; braces would be taken
// as a list of characters.
std::u16string repeated(char16_t unit, std::size_t count)
{
    return std::u16string(count, unit);
}

} // namespace

class TestHostValues : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows cover three rules: an unpaired surrogate voids the whole argument, a zero unit ends
    // it, and it is cut after kMaxArgumentUnits units without splitting a pair.
    void wideToUtf8IsStrictAndCut_data()
    {
        QTest::addColumn<std::u16string>("input");
        QTest::addColumn<std::string>("expected");

        QTest::newRow("empty") << std::u16string() << std::string();
        QTest::newRow("ascii") << std::u16string(u"plain") << std::string("plain");
        QTest::newRow("blank inside") << std::u16string(u"two words") << std::string("two words");
        // Seven of the eight letters take two bytes each and the plain i takes one, 15 bytes in
        // all.
        QTest::newRow("turkish") << std::u16string(u"İşçiĞüÖç")
                                 << std::string("\xC4\xB0\xC5\x9F\xC3\xA7i\xC4\x9E\xC3\xBC\xC3\x96"
                                                "\xC3\xA7");
        // The expected literal is split before the b because a hex escape takes in every hex digit
        // that follows and would swallow it.
        QTest::newRow("pair") << std::u16string(u"a\U0001F600b")
                              << std::string("a\xF0\x9F\x98\x80"
                                             "b");
        // The result is empty, not "ab": the valid start is dropped together with the broken end.
        QTest::newRow("lone high at end") << std::u16string(u"ab\xD83D") << std::string();
        QTest::newRow("lone high inside") << std::u16string(u"a\xD83Dxb") << std::string();
        QTest::newRow("lone low") << std::u16string(u"a\xDE00") << std::string();
        // Both halves are there, but the low one comes first, so neither counts as part of a pair.
        QTest::newRow("reversed pair") << std::u16string(u"\xDE00\xD83D") << std::string();
        // The explicit length of 4 keeps the zero and the lone surrogate in the input. The
        // surrogate would void the argument if it were read, so "ab" shows that reading stops at
        // the zero.
        QTest::newRow("ends at a zero") << std::u16string(u"ab\0\xD83D", 4) << std::string("ab");
        QTest::newRow("longest kept whole")
            << repeated(u'x', kMaxArgumentUnits) << std::string(kMaxArgumentUnits, 'x');
        QTest::newRow("longer is cut")
            << repeated(u'x', kMaxArgumentUnits + 5) << std::string(kMaxArgumentUnits, 'x');
        // Cutting at the limit would split the pair and void the whole argument.
        QTest::newRow("cut keeps pairs whole") << repeated(u'x', kMaxArgumentUnits - 1)
                + u"\U0001F600" << std::string(kMaxArgumentUnits - 1, 'x');
        // The pair fills the last two units exactly, so it stays and only "yz" is cut. The result
        // has two bytes more than kMaxArgumentUnits, as the limit counts UTF-16 units and not
        // bytes.
        QTest::newRow("pair before the cut")
            << repeated(u'x', kMaxArgumentUnits - 2) + u"\U0001F600" + u"yz"
            << std::string(kMaxArgumentUnits - 2, 'x') + "\xF0\x9F\x98\x80";
        // The surrogate is the first unit beyond the limit; checking the input before cutting it
        // would wrongly void the argument.
        QTest::newRow("lone surrogate past the cut is not read")
            << repeated(u'x', kMaxArgumentUnits) + u"\xDE00" << std::string(kMaxArgumentUnits, 'x');
    }

    void wideToUtf8IsStrictAndCut()
    {
        QFETCH(std::u16string, input);
        QFETCH(std::string, expected);
        QCOMPARE(wideToUtf8(input), expected);
    }

    // Each number is multiplied by dpi / 96 and loses its fraction, so 96 leaves everything as it
    // is.
    void scalesTruncatingTowardsZero_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<unsigned>("dpi");
        QTest::addColumn<QRect>("expected");

        QTest::newRow("96") << 10 << 10 << 1280 << 720 << 96u << QRect(10, 10, 1280, 720);
        // 10 * 120 / 96 is 12.5 and gives 12, while 1280 and 720 scale without a remainder to 1600
        // and 900.
        QTest::newRow("120") << 10 << 10 << 1280 << 720 << 120u << QRect(12, 12, 1600, 900);
        QTest::newRow("144") << 10 << 10 << 1280 << 720 << 144u << QRect(15, 15, 1920, 1080);
        QTest::newRow("168 truncates")
            << 10 << 10 << 1280 << 720 << 168u << QRect(17, 17, 2240, 1260);
        // All four have a fraction to lose: 7.5, 8.25, 960.75 and 540.75 become 7, 8, 960 and 540.
        // Rounding to nearest would give 961 and 541.
        QTest::newRow("72 truncates") << 10 << 11 << 1281 << 721 << 72u << QRect(7, 8, 960, 540);
        // -7 * 1.25 is -8.75 and gives -8, and -12.5 gives -12; rounding down would give -9 and
        // -13.
        QTest::newRow("negative towards zero")
            << -7 << -10 << 1 << 1 << 120u << QRect(-8, -12, 1, 1);
    }

    void scalesTruncatingTowardsZero()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(unsigned, dpi);
        QFETCH(QRect, expected);
        const PhysicalRect rect = scaleToPhysical({ x, y }, { width, height }, dpi);
        // Packed into a QRect so that one comparison covers all four numbers and a failure prints
        // them together.
        QCOMPARE(QRect(rect.x, rect.y, rect.width, rect.height), expected);
    }

    void titleBarFollowsTheLightThemeValue_data()
    {
        QTest::addColumn<std::optional<std::uint32_t>>("value");
        QTest::addColumn<std::optional<TitleBarTheme>>("expected");

        // A missing value gives no theme at all instead of a default, so the caller can tell it
        // from dark and light.
        QTest::newRow("no value") << std::optional<std::uint32_t>()
                                  << std::optional<TitleBarTheme>();
        QTest::newRow("0 is dark")
            << std::optional<std::uint32_t>(0) << std::optional<TitleBarTheme>(TitleBarTheme::Dark);
        QTest::newRow("1 is light") << std::optional<std::uint32_t>(1)
                                    << std::optional<TitleBarTheme>(TitleBarTheme::Light);
        // Takes the largest 32-bit value, which would be missed by a comparison with 1.
        QTest::newRow("other non-zero is light") << std::optional<std::uint32_t>(
            0xFFFFFFFFu) << std::optional<TitleBarTheme>(TitleBarTheme::Light);
    }

    void titleBarFollowsTheLightThemeValue()
    {
        QFETCH(std::optional<std::uint32_t>, value);
        QFETCH(std::optional<TitleBarTheme>, expected);
        QCOMPARE(titleBarTheme(value), expected);
    }

    void projectPathsLieInDataBesideTheProgram_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<char>("separator");
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("dataFolder");

        QTest::newRow("linux") << u"/opt/tavrino"_s << '/' << u"libapp.so"_s
                               << u"/opt/tavrino/data/"_s;
        // A folder that already ends in the separator must not get a second one.
        QTest::newRow("trailing separator")
            << u"/opt/tavrino/"_s << '/' << u"libapp.so"_s << u"/opt/tavrino/data/"_s;
        // The root is nothing but a separator, so the result is /data/ and not //data/.
        QTest::newRow("root") << u"/"_s << '/' << u"libapp.so"_s << u"/data/"_s;
        // The folder has a blank and a letter outside ASCII; toStdString passes it on as UTF-8,
        // and the paths must keep those bytes.
        QTest::newRow("windows") << u"C:\\Program Files\\Tavrino Ağ"_s << '\\' << u"app.so"_s
                                 << u"C:\\Program Files\\Tavrino Ağ\\data\\"_s;
    }

    void anUnknownFolderGivesNoPaths()
    {
        // The library name is given, yet all three paths stay empty. Building them from an empty
        // folder would point to a place that has nothing to do with the program.
        const EngineProject project = makeEngineProject("", { '/', "libapp.so" });
        QVERIFY(project.appLibraryPath.empty());
        QVERIFY(project.assetsPath.empty());
        QVERIFY(project.unicodeDataPath.empty());
    }

    void projectPathsLieInDataBesideTheProgram()
    {
        QFETCH(QString, folder);
        QFETCH(char, separator);
        QFETCH(QString, library);
        QFETCH(QString, dataFolder);
        const EngineProject project
            = makeEngineProject(folder.toStdString(), { separator, library.toStdString() });
        const std::string data = dataFolder.toStdString();
        QCOMPARE(project.assetsPath, data + "engine_assets");
        QCOMPARE(project.unicodeDataPath, data + "icudtl.dat");
        QCOMPARE(project.appLibraryPath, data + library.toStdString());
        // makeEngineProject fills in paths only; the entry point and the arguments are left empty.
        QVERIFY(project.entryPoint.empty());
        QVERIFY(project.arguments.empty());
    }
};

QTEST_APPLESS_MAIN(TestHostValues)
#include "tst_host_values.moc"
