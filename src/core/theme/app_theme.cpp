/*
 * Supplies the application's look and applies it: palette, fonts and style sheet are built from
 * the same colour constants, and apply() installs them together with AppStyle. The free functions
 * below serve single widgets. They store a dynamic property that the style sheet selects on and
 * polish the widget again, because Qt does not re-evaluate such selectors by itself when a
 * property changes.
 */
#include "core/theme/app_theme.h"

#include "core/theme/app_style.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/material_icon.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QLocale>
#include <QStyle>
#include <QVariant>
#include <QWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// fromRgba() keeps the alpha byte, which the QColor constructor taking a QRgb would ignore.
QColor rgba(QRgb value)
{
    return QColor::fromRgba(value);
}

const QStringList &fontFamilies()
{
    // "Segoe UI" exists on Windows only; the others keep the metrics close elsewhere.
    static const QStringList families { u"Segoe UI"_s, u"Noto Sans"_s, u"DejaVu Sans"_s,
        u"sans-serif"_s };
    return families;
}

// These strings must match the "variant" selectors in the style sheet letter for letter; otherwise
// the button falls back to the plain QPushButton rules.
const char *variantName(ButtonVariant variant)
{
    switch (variant) {
    case ButtonVariant::Filled:
        return "filled";
    case ButtonVariant::Tonal:
        return "tonal";
    case ButtonVariant::Outlined:
        return "outlined";
    case ButtonVariant::Text:
        return "text";
    case ButtonVariant::Danger:
        return "danger";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so compilers can
    // warn when a new variant is not handled.
    return "outlined";
}

} // namespace

const AppTheme &AppTheme::light()
{
    static const AppTheme theme;
    return theme;
}

QPalette AppTheme::palette() const
{
    // Inside this method, palette:: still finds the namespace, since name lookup before :: skips
    // functions.
    const QColor navy = rgba(palette::navy);
    const QColor white = rgba(palette::white);
    const QColor teal = rgba(palette::teal);
    const QColor disabledText = withAlpha(navy, 0.38);

    QPalette result;
    // Active and Inactive get the same colours, so a window that loses focus does not change its
    // look.
    for (const auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        const bool disabled = group == QPalette::Disabled;
        result.setColor(group, QPalette::Window, rgba(palette::background));
        result.setColor(group, QPalette::WindowText, disabled ? disabledText : navy);
        result.setColor(group, QPalette::Base, white);
        result.setColor(group, QPalette::AlternateBase, rgba(palette::background));
        result.setColor(group, QPalette::Text, disabled ? disabledText : navy);
        result.setColor(group, QPalette::PlaceholderText, withAlpha(rgba(palette::grey), 0.8));
        result.setColor(group, QPalette::Button, white);
        result.setColor(group, QPalette::ButtonText, disabled ? disabledText : navy);
        result.setColor(group, QPalette::BrightText, white);
        result.setColor(group, QPalette::Highlight, disabled ? withAlpha(teal, 0.38) : teal);
        result.setColor(group, QPalette::HighlightedText, white);
        result.setColor(group, QPalette::Link, teal);
        result.setColor(group, QPalette::LinkVisited, teal);
        result.setColor(group, QPalette::ToolTipBase, navy);
        result.setColor(group, QPalette::ToolTipText, white);
        result.setColor(group, QPalette::Light, white);
        result.setColor(group, QPalette::Midlight, rgba(palette::divider));
        result.setColor(group, QPalette::Mid, rgba(palette::outline));
        result.setColor(group, QPalette::Dark, rgba(palette::grey));
        result.setColor(group, QPalette::Shadow, withAlpha(navy, 0.3));
    }
    return result;
}

QString AppTheme::styleSheet() const
{
    return appStyleSheet();
}

QFont AppTheme::baseFont() const
{
    QFont font;
    font.setFamilies(fontFamilies());
    font.setPixelSize(14);
    font.setWeight(QFont::Normal);
    return font;
}

// Each style changes only what differs from the base font, so BodyMedium equals it.
QFont AppTheme::font(TextStyle style) const
{
    QFont font = baseFont();
    switch (style) {
    case TextStyle::HeadlineMedium:
        font.setPixelSize(28);
        font.setWeight(QFont::Bold);
        font.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
        break;
    case TextStyle::TitleLarge:
        font.setPixelSize(18);
        font.setWeight(QFont::Bold);
        break;
    case TextStyle::TitleMedium:
        font.setPixelSize(15);
        font.setWeight(QFont::DemiBold);
        break;
    case TextStyle::BodyMedium:
        font.setPixelSize(14);
        break;
    case TextStyle::BodySmall:
        font.setPixelSize(12);
        break;
    }
    return font;
}

QColor AppTheme::textColor(TextStyle style) const
{
    return rgba(style == TextStyle::BodySmall ? palette::grey : palette::navy);
}

void AppTheme::applyTextStyle(QWidget *widget, TextStyle style) const
{
    if (!widget)
        return;
    widget->setFont(font(style));
    QPalette colours = widget->palette();
    const QColor color = textColor(style);
    // The Disabled group is left out so that a disabled widget keeps its faded text.
    for (const auto group : { QPalette::Active, QPalette::Inactive }) {
        colours.setColor(group, QPalette::WindowText, color);
        colours.setColor(group, QPalette::Text, color);
    }
    widget->setPalette(colours);
}

// QApplication takes ownership of the style object.
void AppTheme::apply(QApplication &application) const
{
    // Built-in control texts (date pickers, context menus) stay in US English; every text of the
    // program itself is a Turkish literal.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The style first: setting it resets the palette to the style's own.
    QApplication::setStyle(new AppStyle);
    QApplication::setPalette(palette());
    QApplication::setFont(baseFont());
    application.setStyleSheet(styleSheet());
}

QString cssColor(QColor color)
{
    // An opaque colour needs no alpha and is written as #rrggbb. Otherwise alpha goes out as 0 to
    // 255, except 1, which becomes a fraction such as 1 / 255 = 0.0039.
    if (color.alpha() == 255)
        return color.name(QColor::HexRgb);
    // The style sheet parser reads an alpha of 1 as the fraction 1.0 (opaque); write it as one.
    const QString alpha = color.alpha() == 1 ? QString::number(color.alphaF(), 'f', 4)
                                             : QString::number(color.alpha());
    return u"rgba(%1,%2,%3,%4)"_s.arg(color.red()).arg(color.green()).arg(color.blue()).arg(alpha);
}

QColor withAlpha(QColor color, qreal opacity)
{
    // Scales the alpha the colour already has: 0.5 applied to a half-transparent colour gives
    // 0.25.
    color.setAlphaF(static_cast<float>(std::clamp<qreal>(opacity, 0.0, 1.0) * color.alphaF()));
    return color;
}

void repolish(QWidget *widget)
{
    if (!widget)
        return;
    // Only this widget is polished again, not its children.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

void setStyleProperty(QWidget *widget, const char *name, const QVariant &value)
{
    // An unset property reads as an invalid QVariant, so a first value always gets through. Equal
    // values stop here and save a costly repolish.
    if (!widget || widget->property(name) == value)
        return;
    widget->setProperty(name, value);
    repolish(widget);
}

void setButtonVariant(QAbstractButton *button, ButtonVariant variant)
{
    setStyleProperty(button, "variant", QString::fromLatin1(variantName(variant)));
}

void setCardStyle(QFrame *frame)
{
    setStyleProperty(frame, "card", true);
}

QFrame *makeDivider(QWidget *parent, Qt::Orientation orientation)
{
    auto *rule = new QFrame(parent);
    // Set directly, without a repolish: the new frame has not been polished yet. The parent owns
    // it; with a null parent the caller does.
    rule->setProperty("divider", true);
    rule->setFrameShape(QFrame::NoFrame);
    if (orientation == Qt::Horizontal) {
        rule->setFixedHeight(1);
        rule->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        rule->setFixedWidth(1);
        rule->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
    return rule;
}

} // namespace tavrino
