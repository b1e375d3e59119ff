#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QVariant>

class QAbstractButton;
class QApplication;
class QFrame;
class QWidget;

namespace tavrino {

// The program's colours. Screens take every colour from here; none hard-codes a value named here.
namespace palette {
inline constexpr QRgb teal = 0xFF168078; // primary: buttons, selected items, icons, badges
inline constexpr QRgb navy = 0xFF12243B; // text, sidebar, session bar, drawer
inline constexpr QRgb grey = 0xFF6B7A8C; // secondary text
inline constexpr QRgb background = 0xFFF0F4F8; // page background
inline constexpr QRgb outline = 0xFFDCE4EC; // outline of fields and cards
inline constexpr QRgb divider = 0xFFE7EDF3; // dividers and header rule
inline constexpr QRgb sidebarAccent = 0xFF36C6B5; // selected sidebar icon and marker
inline constexpr QRgb white = 0xFFFFFFFF; // surfaces, text on primary
inline constexpr QRgb error = 0xFFBA1A1A; // the error role (failure texts, block icons)
inline constexpr QRgb warning = 0xFFEF6C00; // background of warning message bars
} // namespace palette

enum class TextStyle { HeadlineMedium, TitleLarge, TitleMedium, BodyMedium, BodySmall };

// Looks of buttons, chosen through the dynamic property "variant" that the style sheet reads:
//   QPushButton[variant="filled"]    teal, white text, fully rounded (the main action)
//   QPushButton[variant="tonal"]     light teal container, teal text
//   QPushButton[variant="outlined"]  white with the outline colour, teal text (also the default
//                                    look of a QPushButton without the property)
//   QPushButton[variant="text"]      no container, teal text (dialog "İptal"/"Vazgeç")
//   QPushButton[variant="danger"]    filled in the error colour (confirmed destructive actions)
//   QToolButton                      round icon button with a hover tint; no property needed
// Other properties of the style sheet:
//   QFrame[card="true"]              white card, radius 12, outline border (setCardStyle)
//   QFrame[divider="true"]           1 px rule in the divider colour (makeDivider)
//   QLabel[tone="secondary"|"primary"|"error"]   grey, teal or error text
//   QLineEdit/QComboBox/QPlainTextEdit/...[error="true"]   field outlined in the error colour
// A property set after the widget was shown needs repolish() (the setters below do it).
enum class ButtonVariant { Filled, Tonal, Outlined, Text, Danger };

// The single visual theme: application palette, style sheet and text styles.
class AppTheme {
public:
    static const AppTheme &light();

    QPalette palette() const;
    QString styleSheet() const;
    QFont baseFont() const;
    QFont font(TextStyle style) const;
    QColor textColor(TextStyle style) const;
    // Gives a label one of the theme's text styles (font and colour).
    void applyTextStyle(QWidget *widget, TextStyle style) const;

    // Palette, style sheet, fonts and the US-English locale for built-in texts. The icon font is
    // registered on its first use.
    void apply(QApplication &application) const;

private:
    AppTheme() = default;
};

// "#rrggbb" or "rgba(r,g,b,a)" for style sheets.
QString cssColor(QColor color);
// The colour at the given opacity (0..1), for tints such as a 10 % teal background.
QColor withAlpha(QColor color, qreal opacity);

void setButtonVariant(QAbstractButton *button, ButtonVariant variant);
void setCardStyle(QFrame *frame);
// A horizontal (or vertical) 1 px rule in the divider colour.
QFrame *makeDivider(QWidget *parent, Qt::Orientation orientation = Qt::Horizontal);
// Sets a dynamic property and lets the style sheet see the new value.
void setStyleProperty(QWidget *widget, const char *name, const QVariant &value);
void repolish(QWidget *widget);

} // namespace tavrino
