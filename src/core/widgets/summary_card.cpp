/*
 * Builds a card from an icon tile beside a column of title, value and subtitle labels, and fills
 * it through its own setters. The constructor creates the labels and layouts first, because the
 * setters write straight into them.
 */
#include "core/widgets/summary_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr int kTileSize = 40;
constexpr int kIconSize = 22;

// The plain text format keeps markup in a caller's text from being rendered, and the object name
// is what style sheets and lookups select the label by.
QLabel *plainLabel(QWidget *parent, const QString &objectName)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

SummaryCard::SummaryCard(
    const QString &iconName, const QString &title, QColor accent, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(u"summaryCard"_s);
    setCardStyle(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    const AppTheme &theme = AppTheme::light();
    m_icon = plainLabel(this, u"summaryIcon"_s);
    m_icon->setFixedSize(kTileSize, kTileSize);
    m_icon->setAlignment(Qt::AlignCenter);

    m_title = plainLabel(this, u"summaryTitle"_s);
    theme.applyTextStyle(m_title, TextStyle::BodySmall);
    m_value = plainLabel(this, u"summaryValue"_s);
    QFont big = theme.font(TextStyle::HeadlineMedium);
    big.setPixelSize(26);
    m_value->setFont(big);
    QPalette navy = m_value->palette();
    navy.setColor(QPalette::WindowText, QColor::fromRgba(palette::navy));
    m_value->setPalette(navy);
    m_subtitle = plainLabel(this, u"summarySubtitle"_s);
    theme.applyTextStyle(m_subtitle, TextStyle::BodySmall);
    // Hidden until setSubtitle gets a text, so the empty line takes no height in the column.
    m_subtitle->hide();

    m_texts = new QVBoxLayout;
    m_texts->setContentsMargins(0, 0, 0, 0);
    m_texts->setSpacing(2);
    m_texts->addWidget(m_title);
    m_texts->addWidget(m_value);
    m_texts->addWidget(m_subtitle);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 16);
    layout->setSpacing(14);
    layout->addWidget(m_icon, 0, Qt::AlignTop);
    layout->addLayout(m_texts, 1);

    setTitle(title);
    setIcon(iconName, accent);
    setValue(u"0"_s);
}

void SummaryCard::setValue(const QString &value)
{
    m_value->setText(value);
    m_value->setAccessibleName(value);
}

QString SummaryCard::value() const
{
    return m_value->text();
}

void SummaryCard::setTitle(const QString &title)
{
    m_title->setText(title);
    m_title->setAccessibleName(title);
    // The card itself is announced by its title too, not only the label inside it.
    setAccessibleName(title);
}

QString SummaryCard::title() const
{
    return m_title->text();
}

void SummaryCard::setSubtitle(const QString &subtitle)
{
    m_subtitle->setText(subtitle);
    m_subtitle->setVisible(!subtitle.isEmpty());
}

void SummaryCard::setIcon(const QString &iconName, QColor accent)
{
    // The pixmap is made for the device pixel ratio the widget has at the time of this call.
    m_icon->setPixmap(materialPixmap(iconName, accent, kIconSize, devicePixelRatioF()));
    // The selector is the object name given in the constructor; renaming the label there would
    // leave the tile without its tint.
    m_icon->setStyleSheet(
        u"#summaryIcon { background-color: %1; border: none; border-radius: 10px; }"_s.arg(
            cssColor(withAlpha(accent, 0.10))));
}

void SummaryCard::setValueFirst(bool valueFirst)
{
    // With the value taken out, the title is at 0 and the subtitle at 1. Inserting at 0 therefore
    // puts the value above the title, and at 1 between the two; repeating a call changes nothing.
    m_texts->removeWidget(m_value);
    m_texts->insertWidget(valueFirst ? 0 : 1, m_value);
}

} // namespace tavrino
