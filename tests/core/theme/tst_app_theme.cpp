/*
 * Applies the light theme to the running application once and then checks what it does to real
 * widgets, colours and icons. Some tests read properties back from a widget, such as its font;
 * others show a window, wait until it is exposed, grab it and compare single pixels. Table-driven
 * tests take their rows from the function with the same name and a _data suffix. The style sheet,
 * fonts and palette are application-wide state set before the first test, so later tests rely on
 * that step having run.
 */
#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

// The colour of one pixel of a widget as it paints itself inside its window.
QColor pixelAt(QWidget *widget, QPoint point)
{
    // The whole window is grabbed, not the widget alone, so that what lies behind a translucent
    // widget is part of the colour. The point is mapped in logical coordinates while the image is
    // indexed in device pixels, so the two agree at a device pixel ratio of 1.
    const QImage image = widget->window()->grab().toImage();
    return image.pixelColor(widget->mapTo(widget->window(), point));
}

// Compares channel by channel and leaves alpha out. With the default tolerance of 6, a red of 22
// matches 28 but not 29, however well green and blue agree.
bool near(QColor a, QColor b, int tolerance = 6)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Whether any pixel of the image is close to the colour (for glyphs and text).
bool containsColour(const QImage &image, QColor colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // near() ignores alpha, so the limit of 200 is what keeps transparent and faint edge
            // pixels from counting; the tolerance of 12 allows for antialiased strokes.
            if (pixel.alpha() > 200 && near(pixel, colour, 12))
                return true;
        }
    }
    return false;
}

} // namespace

class AppThemeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void textStyles_data();
    void textStyles();
    void appliesLocaleFontAndPalette();
    void styleSheetParsesForEveryWidgetKind();
    void rendersVariantsCardsAndFields_data();
    void rendersVariantsCardsAndFields();
    void cssColorKeepsFaintAlpha_data();
    void cssColorKeepsFaintAlpha();
    void findsGlyphsByName_data();
    void findsGlyphsByName();
    void drawsIconsInTheirColour();
    void tracesGlyphsFromTheEmbeddedFont_data();
    void tracesGlyphsFromTheEmbeddedFont();
};

void AppThemeTest::initTestCase()
{
    // Qt Test runs this slot before all others. Later tests look at the font, palette and style
    // sheet as the application's state, not as arguments, so they depend on this call.
    AppTheme::light().apply(*qApp);
}

void AppThemeTest::textStyles_data()
{
    QTest::addColumn<TextStyle>("style");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("weight");
    QTest::addColumn<qreal>("letterSpacing");
    QTest::addColumn<QRgb>("colour");

    QTest::newRow("headline medium")
        << TextStyle::HeadlineMedium << 28 << int(QFont::Bold) << -0.5 << palette::navy;
    QTest::newRow("title large") << TextStyle::TitleLarge << 18 << int(QFont::Bold) << 0.0
                                 << palette::navy;
    QTest::newRow("title medium") << TextStyle::TitleMedium << 15 << int(QFont::DemiBold) << 0.0
                                  << palette::navy;
    QTest::newRow("body medium") << TextStyle::BodyMedium << 14 << int(QFont::Normal) << 0.0
                                 << palette::navy;
    QTest::newRow("body small") << TextStyle::BodySmall << 12 << int(QFont::Normal) << 0.0
                                << palette::grey;
}

void AppThemeTest::textStyles()
{
    QFETCH(TextStyle, style);
    QFETCH(int, pixelSize);
    QFETCH(int, weight);
    QFETCH(qreal, letterSpacing);
    QFETCH(QRgb, colour);

    // Through a label under the application style sheet, which must not override the style.
    QLabel label(u"Tavrino"_s);
    AppTheme::light().applyTextStyle(&label, style);
    // Polishing is what brings the application style sheet to bear on the label. Doing it after
    // applyTextStyle() and before reading the font lets the test catch a sheet that overrides the
    // style.
    label.ensurePolished();

    const QFont font = label.font();
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(int(font.weight()), weight);
    QCOMPARE(font.letterSpacing(), letterSpacing);
    QCOMPARE(font.families().value(0), u"Segoe UI"_s);
    QVERIFY(font.families().size() > 1);
    QCOMPARE(label.palette().color(QPalette::WindowText), QColor::fromRgba(colour));
    QCOMPARE(AppTheme::light().textColor(style), QColor::fromRgba(colour));
}

void AppThemeTest::appliesLocaleFontAndPalette()
{
    QCOMPARE(QLocale().language(), QLocale::English);
    QCOMPARE(QLocale().territory(), QLocale::UnitedStates);
    QCOMPARE(QApplication::font().pixelSize(), 14);
    const QPalette colours = QApplication::palette();
    QCOMPARE(colours.color(QPalette::Window), QColor::fromRgba(palette::background));
    QCOMPARE(colours.color(QPalette::WindowText), QColor::fromRgba(palette::navy));
    QCOMPARE(colours.color(QPalette::Highlight), QColor::fromRgba(palette::teal));
    QCOMPARE(colours.color(QPalette::Base), QColor::fromRgba(palette::white));
    QVERIFY(registerMaterialIconFont());
}

void AppThemeTest::styleSheetParsesForEveryWidgetKind()
{
    // A rule Qt cannot read is dropped with a warning only; make that a failure.
    QTest::failOnWarning(QRegularExpression(u"(parse|Unknown property)"_s));
    // Set again so that it is parsed while this test watches the warnings.
    qApp->setStyleSheet(AppTheme::light().styleSheet());
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *filled = new QPushButton(u"Kaydet"_s);
    setButtonVariant(filled, ButtonVariant::Filled);
    layout->addWidget(filled);
    layout->addWidget(new QToolButton);
    layout->addWidget(new QLineEdit);
    layout->addWidget(new QComboBox);
    layout->addWidget(new QSpinBox);
    layout->addWidget(new QPlainTextEdit);
    layout->addWidget(new QCheckBox(u"Aktif"_s));
    layout->addWidget(new QRadioButton(u"Bireysel"_s));
    layout->addWidget(new QProgressBar);
    auto *tone = new QLabel(u"Hata"_s);
    // The property is set before the window is shown. Qt matches property selectors when a widget
    // is polished, so a later change would need a fresh polish to take effect.
    tone->setProperty("tone", u"error"_s);
    layout->addWidget(tone);
    auto *card = new QFrame;
    setCardStyle(card);
    layout->addWidget(card);
    layout->addWidget(makeDivider(&window, Qt::Vertical));
    auto *tabs = new QTabWidget;
    tabs->addTab(new QTableWidget(2, 2), u"Personel"_s);
    tabs->addTab(new QScrollArea, u"Ekipler"_s);
    layout->addWidget(tabs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QMenu menu;
    menu.addAction(u"Detay"_s);
    menu.addSeparator();
    menu.popup(window.mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QVERIFY(!AppTheme::light().styleSheet().contains(u'@'));
}

void AppThemeTest::rendersVariantsCardsAndFields_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRgb>("expected");

    QTest::newRow("filled button") << u"filled"_s << palette::teal;
    QTest::newRow("danger button") << u"danger"_s << palette::error;
    QTest::newRow("card surface") << u"card"_s << palette::white;
    QTest::newRow("card outline") << u"cardOutline"_s << palette::outline;
    QTest::newRow("field outline") << u"field"_s << palette::outline;
    QTest::newRow("field with message") << u"fieldError"_s << palette::error;
    QTest::newRow("combo with message") << u"comboError"_s << palette::error;
}

void AppThemeTest::rendersVariantsCardsAndFields()
{
    QFETCH(QString, kind);
    QFETCH(QRgb, expected);

    QWidget window;
    window.resize(320, 120);
    auto *layout = new QHBoxLayout(&window);
    QWidget *subject = nullptr;
    QPoint probe;
    // The buttons are matched by full name, cards and combos by prefix, so card and cardOutline
    // build the same frame. Any other kind ends up in the last branch as a line edit, and a new
    // row with a misspelt kind would be tested as a field.
    if (kind == u"filled" || kind == u"danger") {
        auto *button = new QPushButton(u"Kaydet"_s);
        setButtonVariant(button, kind == u"filled" ? ButtonVariant::Filled : ButtonVariant::Danger);
        subject = button;
    } else if (kind.startsWith(u"card")) {
        auto *card = new QFrame;
        card->setMinimumSize(120, 60);
        setCardStyle(card);
        subject = card;
    } else if (kind.startsWith(u"combo")) {
        auto *combo = new QComboBox;
        combo->addItem(u"Kurumsal"_s);
        setStyleProperty(combo, "error", true);
        subject = combo;
    } else {
        auto *edit = new QLineEdit;
        if (kind == u"fieldError")
            setStyleProperty(edit, "error", true);
        subject = edit;
    }
    layout->addWidget(subject);
    // Focus elsewhere: a focused field shows the teal outline instead.
    auto *elsewhere = new QPushButton(u"Vazgeç"_s);
    layout->addWidget(elsewhere);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    elsewhere->setFocus();

    const QRect r = subject->rect();
    // The probe is in the subject's coordinates. For a card laid out at exactly 120 by 60,
    // center() is (59, 29) by integer division, which is surface, and the outline probe is (59,
    // 0), a pixel of the top border.
    if (kind == u"card")
        probe = r.center();
    else if (kind == u"filled" || kind == u"danger")
        probe = QPoint(r.left() + 22, r.center().y() - 8); // beside the label, off the rounding
    else
        probe = QPoint(r.center().x(), r.top()); // the top edge of the outline
    QVERIFY2(near(pixelAt(subject, probe), QColor::fromRgba(expected)),
        qPrintable(pixelAt(subject, probe).name()));
}

void AppThemeTest::cssColorKeepsFaintAlpha_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("css");

    // The rows expect three spellings: hex for an opaque colour, rgba() with alpha as an integer
    // up to 255, and rgba() with a fraction for alpha 1, where 1 / 255 is about 0.0039.
    QTest::newRow("opaque") << QColor::fromRgba(palette::teal) << u"#168078"_s;
    QTest::newRow("half") << QColor(22, 128, 120, 128) << u"rgba(22,128,120,128)"_s;
    // Qt reads an alpha of 1 as the fraction 1.0, which would make the colour opaque.
    QTest::newRow("alpha one") << QColor(255, 0, 0, 1) << u"rgba(255,0,0,0.0039)"_s;
    QTest::newRow("transparent") << QColor(255, 0, 0, 0) << u"rgba(255,0,0,0)"_s;
}

void AppThemeTest::cssColorKeepsFaintAlpha()
{
    QFETCH(QColor, colour);
    QFETCH(QString, css);
    QCOMPARE(cssColor(colour), css);

    QWidget window;
    // The selector names the window by its object name, so the white background stays off the
    // swatch, whose own colour is to be blended over it. A bare declaration would apply to child
    // widgets as well.
    window.setStyleSheet(u"QWidget#backdrop { background-color: #ffffff; }"_s);
    window.setObjectName(u"backdrop"_s);
    window.setAttribute(Qt::WA_StyledBackground);
    window.resize(60, 60);
    auto *swatch = new QLabel(&window);
    swatch->setGeometry(10, 10, 40, 40);
    swatch->setStyleSheet(u"background-color: %1;"_s.arg(cssColor(colour)));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QColor painted = pixelAt(swatch, QPoint(20, 20));
    const QColor white(255, 255, 255);
    // Source-over blending on white, worked out by hand. For alpha 128, red is 255 + (22 - 255) *
    // 128 / 255, about 138. For alpha 1, green is 254; had the alpha been read as 1.0, it would be
    // 0 and far outside the tolerance of 3.
    const QColor expected
        = QColor::fromRgbF(white.redF() + (colour.redF() - white.redF()) * colour.alphaF(),
            white.greenF() + (colour.greenF() - white.greenF()) * colour.alphaF(),
            white.blueF() + (colour.blueF() - white.blueF()) * colour.alphaF());
    QVERIFY2(near(painted, expected, 3), qPrintable(painted.name()));
}

void AppThemeTest::findsGlyphsByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");

    QTest::newRow("row menu") << u"more_vert"_s << 0xe5d4;
    QTest::newRow("first entry") << u"_10k"_s << 0xe951;
    QTest::newRow("last entry") << u"zoom_out_map"_s << 0xe56b;
    QTest::newRow("people") << u"people"_s << 0xe7fb;
    // From here on no glyph exists and 0, the null character, is expected. A lookup that stops at
    // the end of the shorter text would wrongly accept a prefix such as chevron or a longer name
    // such as more_vert_x.
    QTest::newRow("prefix of two names") << u"chevron"_s << 0;
    QTest::newRow("longer than a name") << u"more_vert_x"_s << 0;
    QTest::newRow("case matters") << u"MORE_VERT"_s << 0;
    QTest::newRow("non-ASCII") << u"çek"_s << 0;
    QTest::newRow("empty") << QString() << 0;
}

void AppThemeTest::findsGlyphsByName()
{
    QFETCH(QString, name);
    QFETCH(int, code);
    QCOMPARE(int(materialGlyph(name).unicode()), code);
}

void AppThemeTest::drawsIconsInTheirColour()
{
    const QColor teal = QColor::fromRgba(palette::teal);
    const QPixmap drawn = materialPixmap(u"people", teal, 24);
    QCOMPARE(drawn.deviceIndependentSize(), QSizeF(24, 24));
    QVERIFY(containsColour(drawn.toImage(), teal));

    const QImage unknown = materialPixmap(u"no_such_icon", teal, 24).toImage();
    for (int y = 0; y < unknown.height(); ++y) {
        for (int x = 0; x < unknown.width(); ++x)
            QCOMPARE(unknown.pixelColor(x, y).alpha(), 0);
    }

    const QIcon icon = materialIcon(u"save", teal, 18);
    QVERIFY(containsColour(icon.pixmap(QSize(18, 18), 1.0, QIcon::Normal).toImage(), teal));

    // One icon per name, colour and size, shared by every caller: a table asks once a row, and
    // each fresh copy would leave its own pixmaps in the toolkit's pixmap cache.
    QCOMPARE(materialIcon(u"save", teal, 18).cacheKey(), icon.cacheKey());
    // Each of the three checks changes one part of the key, size, colour or name, and keeps the
    // other two, so a part that was left out of the lookup shows up by itself.
    QVERIFY(materialIcon(u"save", teal, 20).cacheKey() != icon.cacheKey());
    QVERIFY(materialIcon(u"save", QColor(Qt::red), 18).cacheKey() != icon.cacheKey());
    QVERIFY(materialIcon(u"people", teal, 18).cacheKey() != icon.cacheKey());
}

void AppThemeTest::tracesGlyphsFromTheEmbeddedFont_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixelSize");

    QTest::newRow("sign-in shield") << u"shield"_s << 48;
    QTest::newRow("small") << u"people"_s << 18;
}

void AppThemeTest::tracesGlyphsFromTheEmbeddedFont()
{
    QFETCH(QString, name);
    QFETCH(int, pixelSize);
    // The outline read from the font file is the one the registered icon font draws.
    QPainterPath drawn;
    // The text is placed with its baseline origin at (0, 0), so the traced path has to use the
    // same origin and the same downward y axis for the boxes to match.
    drawn.addText(0, 0, materialIconFont(pixelSize), QString(materialGlyph(name)));
    const QPainterPath traced = materialGlyphPath(name, pixelSize);
    QVERIFY(!traced.isEmpty());
    // Equal element counts mean that the same number of moves, lines and curve points was read;
    // the box then checks scale and position to a hundredth of a pixel.
    QCOMPARE(traced.elementCount(), drawn.elementCount());
    const QRectF expected = drawn.boundingRect(), actual = traced.boundingRect();
    QVERIFY2(std::abs(actual.left() - expected.left()) < 0.01
            && std::abs(actual.top() - expected.top()) < 0.01
            && std::abs(actual.width() - expected.width()) < 0.01
            && std::abs(actual.height() - expected.height()) < 0.01,
        qPrintable(u"%1,%2 %3x%4"_s.arg(actual.left())
                       .arg(actual.top())
                       .arg(actual.width())
                       .arg(actual.height())));

    // Failure is told by an empty path: for a name without a glyph, and for a known name at size
    // 0.
    QVERIFY(materialGlyphPath(u"no_such_icon"_s, pixelSize).isEmpty());
    QVERIFY(materialGlyphPath(name, 0).isEmpty());
}

QTEST_MAIN(AppThemeTest)
#include "tst_app_theme.moc"
