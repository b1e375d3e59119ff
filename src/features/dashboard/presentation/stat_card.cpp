/*
 * Presents one figure as a framed card: icon tile and badge on top, then label, value and a
 * caption cut to one line. The constructor creates the labels once, and setValue and setBadge
 * later replace only their texts. The full caption is kept in m_captionText, and elideCaption cuts
 * it afresh at each resize, so a card that grows gets its words back.
 */
#include "features/dashboard/presentation/stat_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

QLabel *plainLabel(QWidget *parent, const QString &objectName)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Changes a copy of the widget's palette and sets it back, so the other colour roles stay.
// WindowText is the role a QLabel normally draws its text with.
void setTextColor(QWidget *widget, QColor color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

} // namespace

StatCard::StatCard(const QString &label, const QString &caption, const QString &iconName,
    QColor accent, bool compact, QWidget *parent)
    : QFrame(parent)
    , m_captionText(caption)
{
    setObjectName(u"statCard"_s);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#statCard { background: #ffffff; border: 1px solid #e3eaf1; "
                  "border-radius: 14px; }"_s);
    setMinimumHeight(minimumCardHeight);
    // The soft shadow is painted by the grid beneath the card (StatCardGrid): a blur effect per
    // card would cost every repaint of the page far more than the shadow is worth.

    const AppTheme &theme = AppTheme::light();
    auto *tile = new QLabel(this);
    tile->setObjectName(u"statIcon"_s);
    tile->setFixedSize(36, 36);
    tile->setAlignment(Qt::AlignCenter);
    // Drawn for the widget's device pixel ratio, so that the icon stays sharp on a scaled screen.
    tile->setPixmap(materialPixmap(iconName, accent, 19, devicePixelRatioF()));
    tile->setStyleSheet(
        u"background: %1; border-radius: 10px;"_s.arg(cssColor(withAlpha(accent, 0.10))));

    m_badge = plainLabel(this, u"statBadge"_s);
    QFont badgeFont = theme.baseFont();
    badgeFont.setPixelSize(11);
    badgeFont.setBold(true);
    m_badge->setFont(badgeFont);
    setTextColor(m_badge, accent);

    m_label = plainLabel(this, u"statLabel"_s);
    m_label->setText(label);
    m_label->setAccessibleName(label);
    theme.applyTextStyle(m_label, TextStyle::BodySmall);

    m_value = plainLabel(this, u"statValue"_s);
    QFont valueFont = theme.baseFont();
    // The compact form differs only in this font size; margins, spacing and minimum height are the
    // same.
    valueFont.setPixelSize(compact ? 23 : 27);
    valueFont.setBold(true);
    valueFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
    m_value->setFont(valueFont);
    setTextColor(m_value, QColor::fromRgba(palette::navy));

    m_caption = plainLabel(this, u"statCaption"_s);
    theme.applyTextStyle(m_caption, TextStyle::BodySmall);
    QFont captionFont = m_caption->font();
    captionFont.setPixelSize(10);
    m_caption->setFont(captionFont);
    // With an ignored width the caption's text no longer sets how narrow the card may get.
    // Otherwise the longest caption shown would hold the card wide, and elideCaption would have no
    // chance to shorten it.
    m_caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Holds the whole caption, as the line itself may show only part of it.
    m_caption->setToolTip(caption);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(tile);
    top->addStretch(1);
    top->addWidget(m_badge, 0, Qt::AlignTop);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 18);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addSpacing(16);
    layout->addWidget(m_label);
    layout->addSpacing(3);
    layout->addWidget(m_value);
    layout->addSpacing(4);
    layout->addWidget(m_caption);
    layout->addStretch(1);
    // setValue reads the label's text for the accessible name, so m_label must be filled by now.
    setValue(u"0"_s);
    elideCaption();
}

void StatCard::setValue(const QString &value)
{
    m_value->setText(value);
    // The value is announced with its label: "Acil işler" with 3 becomes "Acil işler: 3".
    m_value->setAccessibleName(m_label->text() + u": "_s + value);
}

void StatCard::setBadge(const QString &badge)
{
    m_badge->setText(badge);
}

QString StatCard::value() const
{
    return m_value->text();
}

QString StatCard::badge() const
{
    return m_badge->text();
}

QString StatCard::label() const
{
    return m_label->text();
}

void StatCard::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    elideCaption();
}

void StatCard::elideCaption()
{
    // 36 is the layout's left and right margin of 18 each and must change with them. A card 200
    // wide leaves 164 for the caption; below 36 the room is held at 0.
    const int room = qMax(0, width() - 36);
    m_caption->setText(m_caption->fontMetrics().elidedText(m_captionText, Qt::ElideRight, room));
}

} // namespace tavrino
