/*
 * Checks that direction control characters in server text do not reach the screen, while letters,
 * plain marks and stored data stay as they were. The text function is tried on strings first, then
 * labels and table cells are drawn to images and compared, and then the shared widgets are asked
 * for the text they hold. The model probe hands out raw text, which leaves the cleaning to its
 * base class. Two further tests look at a badge's background and at how flow rows align and wrap.
 */
#include "core/theme/app_theme.h"
#include "core/utils/bidi_text.h"
#include "core/widgets/combo_entries.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/page_table_model.h"
#include "core/widgets/plain_tool_tip.h"
#include "core/widgets/state_badge.h"
#include "core/widgets/text_label.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

// A right-to-left override: everything after it, up to the end of its paragraph, reads backwards.
const QString kOverride = QString(QChar(0x202E));

// A one-column table of plain texts, as the areas' record tables are.
class TextModel : public PageTableModel<QString> {
public:
    TextModel()
        : PageTableModel(1)
    {
    }

protected:
    QVariant cellData(const QModelIndex &index, int role) const override
    {
        const QString *text = rowAt(index.row());
        if (!text)
            return {};
        // The text is returned raw here, control characters included.
        // sharedWidgetsShowServerTextWithoutControls() expects these two roles to read clean
        // through data(), so the cleaning is up to PageTableModel.
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return *text;
        if (role == Qt::UserRole)
            return *text; // not shown: left as the server sent it
        return {};
    }
};

QImage rendered(QWidget *widget)
{
    // grab() draws the widget without it being shown; polishing first gives it the theme's font
    // and style before the picture is taken.
    widget->ensurePolished();
    return widget->grab().toImage();
}

QImage renderedLabel(const QString &text)
{
    QLabel label;
    // Words stand on both sides of the name, because an override would also turn round what
    // follows it, here the word after the name.
    setScreenText(&label, u"Müşteri: "_s + text + u" tesisleri"_s);
    label.resize(400, 30);
    return rendered(&label);
}

QImage renderedCell(const QString &text)
{
    // The model is declared before the view, so the view is destroyed first and does not outlive
    // its model. Hidden headers leave the picture to the cell.
    TextModel model;
    model.setRows({ u"Müşteri: "_s + text + u" tesisleri"_s });
    QTableView view;
    view.setModel(&model);
    view.horizontalHeader()->hide();
    view.verticalHeader()->hide();
    view.horizontalHeader()->resizeSection(0, 380);
    view.resize(400, 60);
    return rendered(&view);
}

} // namespace

class TestScreenText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { AppTheme::light().apply(*qApp); }

    void screenTextLeavesOutDirectionControls_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << u"Alfa Güvenlik"_s << u"Alfa Güvenlik"_s;
        QTest::newRow("override") << kOverride + u"tluser"_s << u"tluser"_s;
        QTest::newRow("left override inside")
            << u"a"_s + QChar(0x202D) + u"bc"_s + QChar(0x202C) << u"abc"_s;
        QTest::newRow("embeddings") << QChar(0x202A) + u"x"_s + QChar(0x202B) + u"y"_s << u"xy"_s;
        QTest::newRow("isolates") << QChar(0x2066) + u"a"_s + QChar(0x2067) + u"b"_s + QChar(0x2068)
                + u"c"_s
                + QChar(0x2069) << u"abc"_s;
        // Letters of a right-to-left script and the plain marks are text, not controls.
        QTest::newRow("arabic and marks") << u"شركة"_s + QChar(0x200F) + u" 1"_s + QChar(0x200E)
                                          << u"شركة"_s + QChar(0x200F) + u" 1"_s + QChar(0x200E);
        QTest::newRow("empty") << QString() << QString();
    }
    void screenTextLeavesOutDirectionControls()
    {
        QFETCH(QString, server);
        QFETCH(QString, shown);
        QCOMPARE(screenText(server), shown);
        // The two functions must agree: the check says yes exactly when cleaning changes the
        // string, so the plain, marks and empty rows expect no.
        QCOMPARE(hasDirectionControls(server), server != shown);
    }

    // What the user sees: a name with an override draws exactly as the name without it, and the
    // text after the name stays in its place.
    void overrideReordersNothingOnScreen()
    {
        QCOMPARE(renderedLabel(kOverride + u"tluser"_s), renderedLabel(u"tluser"_s));
        // Backs up the comparison above, since two pictures with nothing drawn in them would be
        // equal too. "result" is how "tluser" reads backwards.
        QVERIFY(renderedLabel(u"tluser"_s) != renderedLabel(u"result"_s));
        QCOMPARE(renderedCell(kOverride + u"tluser"_s), renderedCell(u"tluser"_s));
        QVERIFY(renderedCell(u"tluser"_s) != renderedCell(u"result"_s));
    }

    void sharedWidgetsShowServerTextWithoutControls()
    {
        const QString name = kOverride + u"tluser"_s;
        QLabel *label = wrappedTextLabel(name, TextStyle::BodyMedium, nullptr);
        QCOMPARE(label->text(), u"tluser"_s);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        delete label;

        QVERIFY(!plainToolTip(name).contains(kOverride));
        QVERIFY(plainToolTip(name).contains(u"tluser"_s));

        StateBadge badge;
        badge.setState(name, Qt::red);
        QCOMPARE(badge.text(), u"tluser"_s);
        QCOMPARE(badge.accessibleName(), u"tluser"_s);

        QComboBox combo;
        setComboEntries(&combo, { { u"Tüm müşteriler"_s, QVariant() }, { name, u"c-1"_s } });
        QCOMPARE(combo.itemText(1), u"tluser"_s);
        // Only the visible text is cleaned; the entry's data still holds the id as given.
        QCOMPARE(combo.itemData(1).toString(), u"c-1"_s);
        // Refilling with the same entries keeps the drop-down as it is.
        combo.setCurrentIndex(1);
        // Clearing and refilling a combo box moves the selection to its first entry, so index 1
        // must survive the second call.
        setComboEntries(&combo, { { u"Tüm müşteriler"_s, QVariant() }, { name, u"c-1"_s } });
        QCOMPARE(combo.currentIndex(), 1);

        TextModel model;
        model.setRows({ name });
        const QModelIndex cell = model.index(0, 0);
        QCOMPARE(cell.data(Qt::DisplayRole).toString(), u"tluser"_s);
        QCOMPARE(cell.data(Qt::ToolTipRole).toString(), u"tluser"_s);
        QCOMPARE(cell.data(Qt::UserRole).toString(), name);
    }

    // A badge whose screen names its background gets exactly that colour, on screen too.
    void badgeTakesTheNamedBackground()
    {
        StateBadge badge;
        badge.setState(u"Aktif"_s, QColor::fromRgb(0xFF35865D), QColor::fromRgb(0xFFE7F5EF));
        QCOMPARE(badge.background(), QColor::fromRgb(0xFFE7F5EF));
        badge.resize(badge.sizeHint());
        const QImage image = rendered(&badge);
        // Beside the text, inside the rounded ends.
        QCOMPARE(QColor(image.pixel(image.width() / 2, 2)), QColor::fromRgb(0xFFE7F5EF));
        // Without a third argument the badge goes back to a background of its own and does not
        // keep the last one named.
        badge.setState(u"Pasif"_s, QColor::fromRgb(0xFF6B7A8C));
        QVERIFY(badge.background() != QColor::fromRgb(0xFFE7F5EF));
    }

    void flowRowsStandRightWhenAskedAndWrap()
    {
        QWidget box;
        auto *flow = new FlowLayout(&box, 10, 8);
        flow->setContentsMargins(0, 0, 0, 0);
        flow->setRowAlignment(Qt::AlignRight);
        QList<QPushButton *> buttons;
        for (const QString &text : { u"Alfa Güvenlik"_s, u"Alfa Merkez"_s, u"Transfer"_s })
            buttons.append(new QPushButton(text, &box));
        for (QPushButton *button : buttons) {
            button->setFixedSize(120, 30);
            flow->addWidget(button);
        }
        box.resize(600, 30);
        box.show();
        // right() is the last pixel inside a rectangle, so in a box 600 wide the last button ends
        // at 599. It starts at 480, and the one before it ends at 469: 469 + 10 + 1 = 480.
        QTRY_COMPARE(buttons.last()->geometry().right(), 599);
        QCOMPARE(buttons[1]->geometry().right() + 10 + 1, buttons[2]->geometry().left());
        QCOMPARE(buttons[0]->geometry().top(), buttons[2]->geometry().top());

        // Two fit a row of 260: the third wraps and stands at the right on its own.
        box.resize(260, flow->heightForWidth(260));
        const int height = flow->itemAt(0)->sizeHint().height();
        QCOMPARE(flow->heightForWidth(260), height + 8 + height);
        QTRY_VERIFY(buttons[2]->geometry().top() >= buttons[1]->geometry().bottom() + 8);
        QCOMPARE(buttons[1]->geometry().right(), 259);
        QCOMPARE(buttons[2]->geometry().right(), 259);
        // Two buttons and one gap take 250 of the 260, so the first row starts at 10; a third
        // button would need 380.
        QCOMPARE(buttons[0]->geometry().left(), 259 - 2 * 120 - 10 + 1);

        flow->setRowAlignment(Qt::AlignLeft);
        // Laid out directly, so the new alignment can be read without waiting for the event loop.
        flow->setGeometry(box.rect());
        QCOMPARE(buttons[0]->geometry().left(), 0);
        QCOMPARE(buttons[2]->geometry().left(), 0);
    }
};

QTEST_MAIN(TestScreenText)
#include "tst_screen_text.moc"
