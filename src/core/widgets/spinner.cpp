/*
 * Draws a turning arc whose length grows and shrinks, driven by one timer that the show and hide
 * events start and stop. A tick only advances two counters and asks for a repaint; paintEvent
 * works out the picture from those counters and the widget's current size.
 */
#include "core/widgets/spinner.h"

#include "core/theme/app_theme.h"

#include <QPainter>
#include <QTimer>

#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr int kFrameMs = 16;
constexpr int kCycleSteps = 90; // one grow-and-shrink of the arc

} // namespace

Spinner::Spinner(QWidget *parent, int diameter)
    : QWidget(parent)
    , m_color(QColor::fromRgba(palette::teal))
    , m_diameter(std::max(8, diameter))
{
    setObjectName(u"spinner"_s);
    setAccessibleName(u"Yükleniyor"_s);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_timer = new QTimer(this);
    m_timer->setInterval(kFrameMs);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 6) % 360;
        // Runs from 0 to 179: the arc grows over the first 90 steps and shrinks over the other 90.
        m_step = (m_step + 1) % (2 * kCycleSteps);
        update();
    });
}

void Spinner::setDiameter(int diameter)
{
    m_diameter = std::max(8, diameter);
    updateGeometry();
    update();
}

void Spinner::setColor(QColor color)
{
    m_color = color;
    update();
}

bool Spinner::isSpinning() const
{
    return m_timer->isActive();
}

QSize Spinner::sizeHint() const
{
    return { m_diameter, m_diameter };
}

void Spinner::showEvent(QShowEvent *event)
{
    m_timer->start();
    QWidget::showEvent(event);
}

void Spinner::hideEvent(QHideEvent *event)
{
    // No timer runs for a spinner nobody sees.
    m_timer->stop();
    QWidget::hideEvent(event);
}

void Spinner::paintEvent(QPaintEvent *)
{
    const qreal side = std::min(width(), height());
    // The stroke is centred on the circle's line, so the circle is inset by half the pen: a side
    // of 32 gives a pen of 3.2 and a circle 28.8 across.
    const qreal pen = std::max<qreal>(2.0, side / 10.0);
    const QRectF circle(
        (width() - side) / 2 + pen / 2, (height() - side) / 2 + pen / 2, side - pen, side - pen);

    // The arc grows from 20 to 270 degrees and shrinks back, as material spinners do.
    const qreal phase = m_step < kCycleSteps ? qreal(m_step) / kCycleSteps
                                             : 1.0 - qreal(m_step - kCycleSteps) / kCycleSteps;
    const qreal eased = (1 - std::cos(phase * std::numbers::pi)) / 2;
    const qreal span = 20 + 250 * eased;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_color, pen, Qt::SolidLine, Qt::RoundCap));
    // drawArc counts in sixteenths of a degree, anticlockwise when positive, so the negated angle
    // turns the arc clockwise.
    painter.drawArc(circle, int(-m_angle * 16), int(span * 16));
}

} // namespace tavrino
