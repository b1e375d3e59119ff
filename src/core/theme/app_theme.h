#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

class QApplication;
class QWidget;

namespace tavrino {

// The program's colours. Screens take every colour from here; none hard-codes a value named here.
namespace palette {
inline constexpr QRgb teal = 0xFF168078;          // primary: buttons, selected items, icons, badges
inline constexpr QRgb navy = 0xFF12243B;          // text, sidebar, session bar, drawer
inline constexpr QRgb grey = 0xFF6B7A8C;          // secondary text
inline constexpr QRgb background = 0xFFF0F4F8;    // page background
inline constexpr QRgb outline = 0xFFDCE4EC;       // outline of fields and cards
inline constexpr QRgb divider = 0xFFE7EDF3;       // dividers and header rule
inline constexpr QRgb sidebarAccent = 0xFF36C6B5; // selected sidebar icon and marker
inline constexpr QRgb white = 0xFFFFFFFF;         // surfaces, text on primary
inline constexpr QRgb error = 0xFFBA1A1A;         // the error role (failure texts, block icons)
} // namespace palette

enum class TextStyle { HeadlineMedium, TitleLarge, TitleMedium, BodyMedium, BodySmall };

// The single visual theme: application palette, style sheet and text styles.
class AppTheme
{
public:
    static const AppTheme &light();

    QPalette palette() const;
    QString styleSheet() const;
    QFont baseFont() const;
    QFont font(TextStyle style) const;
    QColor textColor(TextStyle style) const;
    // Gives a label one of the theme's text styles (font and colour).
    void applyTextStyle(QWidget *widget, TextStyle style) const;

    // Palette, style sheet, fonts (with the icon font) and the US-English locale for built-in texts.
    void apply(QApplication &application) const;

private:
    AppTheme() = default;
};

// "#rrggbb" or "rgba(r,g,b,a)" for style sheets.
QString cssColor(QColor color);

} // namespace tavrino
