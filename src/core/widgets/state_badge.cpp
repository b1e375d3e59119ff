/*
 * Draws one line of text centred in a filled pill and sizes the widget to fit it. setState stores
 * the cleaned text and the colours, then asks for a new layout and a repaint. Measuring and
 * painting share badgeFont, so the reserved width matches the drawn text.
 */
#include "core/widgets/state_badge.h"

#include "core/theme/app_theme.h"
#include "core/utils/bidi_text.h"

#include <QEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr int kPaddingX = 10;
constexpr int kPaddingY = 4;

} // namespace

StateBadge::StateBadge(QWidget *parent)
    : StateBadge(QString(), QColor::fromRgba(palette::grey), parent)
{
}

StateBadge::StateBadge(const QString &text, QColor color, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"stateBadge"_s);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setState(text, color);
}

void StateBadge::setState(const QString &text, QColor color, qreal tint)
{
    // A category or status label may come from the server.
    m_text = screenText(text);
    m_color = color;
    m_tint = tint;
    // An invalid colour brings back the tint, so an explicit background does not carry over into
    // the next state.
    m_background = QColor();
    setAccessibleName(m_text);
    updateGeometry();
    update();
}

void StateBadge::setState(const QString &text, QColor color, QColor background)
{
    // Must come first, since it clears m_background. The repaint it requests runs later and sees
    // the colour set below.
    setState(text, color);
    m_background = background;
}

QColor StateBadge::background() const
{
    return m_background.isValid() ? m_background : withAlpha(m_color, m_tint);
}

QFont StateBadge::badgeFont() const
{
    QFont font = this->font();
    font.setPixelSize(12);
    font.setWeight(QFont::DemiBold);
    return font;
}

QSize StateBadge::sizeHint() const
{
    const QFontMetrics metrics(badgeFont());
    // A text 40 wide in a font 15 high gives 60 by 23.
    return { metrics.horizontalAdvance(m_text) + 2 * kPaddingX, metrics.height() + 2 * kPaddingY };
}

QSize StateBadge::minimumSizeHint() const
{
    return sizeHint();
}

void StateBadge::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

void StateBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel off each side turns 60 by 23 into 59 by 22, with a radius of 11.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = pill.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(background());
    painter.drawRoundedRect(pill, radius, radius);
    painter.setFont(badgeFont());
    painter.setPen(m_color);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_text);
}

} // namespace tavrino
