/*
 * Builds the Qt style sheet as one string from two parts: a fixed text full of colour names
 * between @ signs, and a table that gives each name its colour. The table is filled from the
 * palette constants, either as they are, blended by mixed(), or made translucent by withAlpha().
 * appStyleSheet() copies the text, swaps every name for the CSS form that cssColor() produces, and
 * returns the result. Nothing is cached, so each call does the whole work again. The sheet's
 * selectors on properties such as "variant", "card" and "error" see a changed property only after
 * the widget is polished again.
 */
#include "core/theme/app_style_sheet.h"

#include "core/theme/app_theme.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// Colours of interaction states, as overlays of the palette (hover 8 %, press and selection 12 %,
// disabled containers 12 % and disabled content 38 % of the text colour).
QColor mixed(QRgb base, QRgb overlay, qreal amount)
{
    // Only red, green and blue are used below, so the alpha of either input has no influence.
    const QColor a = QColor::fromRgba(base);
    const QColor b = QColor::fromRgba(overlay);
    // Each channel moves from base towards overlay by the given share: 0 returns the base, 1 the
    // overlay. With a white base, a black overlay and 0.12, a channel becomes 1 + (0 - 1) * 0.12 =
    // 0.88. The amount is not clamped, so it must lie between 0 and 1 to keep the channels in
    // range. The three-argument fromRgbF() leaves alpha at 1, which makes the result opaque: it
    // looks like an overlay only on a surface that has the base colour.
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * amount,
        a.greenF() + (b.greenF() - a.greenF()) * amount,
        a.blueF() + (b.blueF() - a.blueF()) * amount);
}

// Order matters here: a property selector and a state selector weigh the same, so the later rule
// wins. An "error" field therefore keeps its error border while focused, and each button variant
// restates the states it wants, since its own colours beat the plain hover rule. Sizes depend on
// each other too. A button is at least 22 + 2 * 8 + 2 * 1 = 40 px high, so its 20 px radius makes
// round ends. An editor's border plus padding stays 1 + 6 = 2 + 5 = 7 px vertically, so text does
// not jump on focus.
constexpr char16_t kTemplate[] = uR"css(
QToolTip {
    background-color: @navy@; color: @white@; border: none; padding: 4px 8px;
}
QDialog { background-color: @white@; }
QDialog[overlay="true"] { background-color: transparent; }
QMessageBox QLabel { color: @navy@; }

/* Buttons. A plain QPushButton looks outlined; the "variant" property picks the others. */
QPushButton {
    background-color: @white@; color: @teal@; border: 1px solid @outline@;
    border-radius: 20px; padding: 8px 20px; min-height: 22px; font-weight: 600;
}
QPushButton:hover { background-color: @tealHover@; }
QPushButton:pressed { background-color: @tealPressed@; }
QPushButton:focus { border-color: @teal@; }
QPushButton:disabled { color: @disabledText@; border-color: @disabledBg@; background-color: @white@; }
QPushButton[variant="filled"] { background-color: @teal@; color: @white@; border-color: @teal@; }
QPushButton[variant="filled"]:hover { background-color: @tealLight@; border-color: @tealLight@; }
QPushButton[variant="filled"]:pressed { background-color: @tealLighter@; border-color: @tealLighter@; }
QPushButton[variant="filled"]:focus { border-color: @navy@; }
QPushButton[variant="filled"]:disabled {
    background-color: @disabledBg@; color: @disabledText@; border-color: transparent;
}
QPushButton[variant="danger"] { background-color: @error@; color: @white@; border-color: @error@; }
QPushButton[variant="danger"]:hover { background-color: @errorLight@; border-color: @errorLight@; }
QPushButton[variant="danger"]:disabled {
    background-color: @disabledBg@; color: @disabledText@; border-color: transparent;
}
QPushButton[variant="tonal"] { background-color: @tealTonal@; color: @teal@; border-color: @tealTonal@; }
QPushButton[variant="tonal"]:hover { background-color: @tealTonalHover@; border-color: @tealTonalHover@; }
QPushButton[variant="tonal"]:disabled {
    background-color: @disabledBg@; color: @disabledText@; border-color: transparent;
}
QPushButton[variant="outlined"] { background-color: @white@; color: @teal@; border-color: @outline@; }
QPushButton[variant="outlined"]:hover { background-color: @tealHover@; }
QPushButton[variant="outlined"]:focus { border-color: @teal@; }
QPushButton[variant="outlined"]:disabled {
    background-color: @white@; color: @disabledText@; border-color: @disabledBg@;
}
QPushButton[variant="text"] {
    background-color: transparent; color: @teal@; border-color: transparent; padding: 8px 12px;
}
QPushButton[variant="text"]:hover { background-color: @tealHover@; }
QPushButton[variant="text"]:pressed { background-color: @tealPressed@; }
QPushButton[variant="text"]:focus { border-color: @tealPressed@; }
QPushButton[variant="text"]:disabled { background-color: transparent; color: @disabledText@; }
QPushButton::menu-indicator { width: 0px; }

QToolButton {
    background-color: transparent; color: @navy@; border: none; border-radius: 18px; padding: 6px;
}
QToolButton:hover { background-color: @navyHover@; }
QToolButton:pressed { background-color: @navyPressed@; }
QToolButton:checked { background-color: @tealPressed@; color: @teal@; }
QToolButton:disabled { color: @disabledText@; }
QToolButton::menu-indicator { width: 0px; }

/* Outlined text fields. Line edits, combo boxes and spin boxes are drawn by AppStyle (a style
   sheet rule on them would hide their arrows); multi-line editors follow the same look here. */
QPlainTextEdit, QTextEdit {
    background-color: @white@; color: @navy@; border: 1px solid @outline@; border-radius: 8px;
    padding: 6px 8px; selection-background-color: @tealSelection@; selection-color: @navy@;
}
QPlainTextEdit:hover, QTextEdit:hover { border-color: @grey@; }
QPlainTextEdit:focus, QTextEdit:focus { border: 2px solid @teal@; padding: 5px 7px; }
QPlainTextEdit[error="true"], QTextEdit[error="true"] { border: 2px solid @error@; padding: 5px 7px; }
QPlainTextEdit:disabled, QTextEdit:disabled {
    background-color: @background@; color: @disabledText@; border-color: @divider@;
}
/* Only geometry for spin and date boxes: with any style sheet Qt sizes them from these rules.
   AppStyle still draws them; the padding matches its edit field and step buttons. */
QAbstractSpinBox { padding: 2px 30px 2px 12px; min-height: 28px; }
QComboBox QAbstractItemView {
    background-color: @white@; color: @navy@; border: 1px solid @outline@; outline: 0;
    selection-background-color: @tealSelection@; selection-color: @navy@; padding: 4px 0px;
}

/* Cards, dividers and tones. */
QFrame[card="true"] {
    background-color: @white@; border: 1px solid @outline@; border-radius: 12px;
}
QFrame[divider="true"] { background-color: @divider@; border: none; }
QLabel[tone="secondary"] { color: @grey@; }
QLabel[tone="primary"] { color: @teal@; }
QLabel[tone="error"] { color: @error@; }

/* Tables and lists. */
QTableView, QTreeView, QListView {
    background-color: @white@; alternate-background-color: @surfaceDim@; color: @navy@;
    border: none; gridline-color: @divider@; outline: 0;
    selection-background-color: @tealSelection@; selection-color: @navy@;
}
QTableView::item, QTreeView::item { padding: 4px 8px; border-bottom: 1px solid @divider@; }
QTableView::item:hover, QTreeView::item:hover, QListView::item:hover {
    background-color: @surfaceDim@;
}
QTableView::item:selected, QTreeView::item:selected, QListView::item:selected {
    background-color: @tealSelection@; color: @navy@;
}
QListView::item { padding: 6px 8px; }
QHeaderView { background-color: @white@; border: none; }
QHeaderView::section {
    background-color: @white@; color: @grey@; font-weight: 600; border: none;
    border-bottom: 1px solid @divider@; padding: 10px 8px 10px 11px;
}
QHeaderView::section:hover { color: @navy@; }
QTableCornerButton::section { background-color: @white@; border: none; }

/* Menus. */
QMenu {
    background-color: @white@; color: @navy@; border: 1px solid @outline@; padding: 6px 0px;
}
QMenu::item { padding: 8px 24px 8px 12px; background-color: transparent; }
QMenu::item:selected { background-color: @tealHover@; }
QMenu::item:disabled { color: @disabledText@; }
QMenu::icon { padding-left: 12px; }
QMenu::separator { height: 1px; background-color: @divider@; margin: 6px 0px; }

/* Tabs: a teal underline marks the selected one. */
QTabWidget::pane { border: none; border-top: 1px solid @divider@; top: -1px; }
QTabBar { qproperty-drawBase: 0; }
QTabBar::tab {
    background-color: transparent; color: @grey@; padding: 10px 18px; font-weight: 600;
    border: none; border-bottom: 2px solid transparent;
}
QTabBar::tab:hover { color: @navy@; background-color: @navyHover@; }
QTabBar::tab:selected { color: @teal@; border-bottom: 2px solid @teal@; }
QTabBar::tab:disabled { color: @disabledText@; }

/* Slim scroll bars without arrow buttons. */
QScrollArea { background-color: transparent; border: none; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }
QScrollBar::handle { background-color: @scrollHandle@; border-radius: 3px; }
QScrollBar::handle:hover { background-color: @grey@; }
QScrollBar::handle:vertical { min-height: 32px; }
QScrollBar::handle:horizontal { min-width: 32px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; border: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }

/* Check boxes and radio buttons draw their marks through the application style. */
QCheckBox, QRadioButton { color: @navy@; spacing: 8px; }
QCheckBox:disabled, QRadioButton:disabled { color: @disabledText@; }

QProgressBar {
    background-color: @tealTonal@; border: none; border-radius: 2px; max-height: 4px;
    text-align: center; color: transparent;
}
QProgressBar::chunk { background-color: @teal@; border-radius: 2px; }
QGroupBox { border: 1px solid @outline@; border-radius: 12px; margin-top: 14px; padding: 12px; }
QGroupBox::title { subcontrol-origin: margin; left: 12px; padding: 0px 4px; color: @grey@; }
)css";

} // namespace

// AppTheme::styleSheet() passes this result on, and AppTheme::apply() installs it for the whole
// application. A new colour needs two edits: its name in the text and a row in the table here. A
// name without a row would stay in the sheet as plain text with its @ signs, which is no colour Qt
// can parse, while a row that the text never uses changes nothing.
QString appStyleSheet()
{
    // Both @ signs belong to each key. That keeps @teal@ from matching the start of @tealHover@,
    // so the rows can stand in any order. The light variants blend the strong colour towards
    // white, for hover and press on filled buttons; the others start from white and take on a
    // little teal or navy. The navy hover and press tones use real transparency instead, because
    // tool buttons and tabs have no background of their own and must let the surface behind them
    // show through. For an opaque navy, 0.08 gives an alpha of about 0.08 * 255 = 20.
    const std::pair<QString, QColor> tokens[] = {
        { u"@teal@"_s, QColor::fromRgba(palette::teal) },
        { u"@navy@"_s, QColor::fromRgba(palette::navy) },
        { u"@grey@"_s, QColor::fromRgba(palette::grey) },
        { u"@background@"_s, QColor::fromRgba(palette::background) },
        { u"@outline@"_s, QColor::fromRgba(palette::outline) },
        { u"@divider@"_s, QColor::fromRgba(palette::divider) },
        { u"@white@"_s, QColor::fromRgba(palette::white) },
        { u"@error@"_s, QColor::fromRgba(palette::error) },
        { u"@errorLight@"_s, mixed(palette::error, palette::white, 0.08) },
        { u"@tealLight@"_s, mixed(palette::teal, palette::white, 0.08) },
        { u"@tealLighter@"_s, mixed(palette::teal, palette::white, 0.12) },
        { u"@tealHover@"_s, mixed(palette::white, palette::teal, 0.08) },
        { u"@tealPressed@"_s, mixed(palette::white, palette::teal, 0.12) },
        { u"@tealSelection@"_s, mixed(palette::white, palette::teal, 0.12) },
        { u"@tealTonal@"_s, mixed(palette::white, palette::teal, 0.14) },
        { u"@tealTonalHover@"_s, mixed(palette::white, palette::teal, 0.20) },
        { u"@navyHover@"_s, withAlpha(QColor::fromRgba(palette::navy), 0.08) },
        { u"@navyPressed@"_s, withAlpha(QColor::fromRgba(palette::navy), 0.12) },
        { u"@disabledBg@"_s, mixed(palette::white, palette::navy, 0.12) },
        { u"@disabledText@"_s, mixed(palette::white, palette::navy, 0.38) },
        { u"@surfaceDim@"_s, mixed(palette::white, palette::background, 0.6) },
        { u"@scrollHandle@"_s, QColor::fromRgba(0xFFC3CDD8) },
    };
    // No length is passed, so reading stops at the terminating zero of the literal. The QString is
    // a separate copy, and the constant text stays unchanged for the next call.
    QString sheet = QString::fromUtf16(kTemplate);
    // replace() changes every occurrence of the key, so one pass per row is enough. The inserted
    // text is either a hex colour or an rgba() value and contains no @, so a later row cannot
    // match inside something an earlier row has written.
    for (const auto &[token, color] : tokens)
        sheet.replace(token, cssColor(color));
    return sheet;
}

} // namespace tavrino
