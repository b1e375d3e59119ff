/*
 * Draws the demo photos, signatures and service report in memory and returns them as encoded
 * bytes. The pictures depend only on the variant number, with no randomness. The two image
 * functions paint a QImage and share one encoder, while the report paints straight into a PDF
 * writer. In each case painting is ended before the bytes are taken.
 */
#include "work_order_media.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

using namespace Qt::StringLiterals;

namespace devserver::work_orders {

namespace {

// The buffer writes straight into `bytes`. The result of save() is not checked, so a format Qt
// cannot write gives an empty array.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The cast also gives null when there is no application object at all, so that case counts as "no
// text".
bool canDrawText()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

} // namespace

QByteArray demoPhoto(int variant, const char *format)
{
    QImage image(160, 120, QImage::Format_RGB32);
    // Variant 8 gives 376 % 360 = hue 16. Variants should not be negative, as the hue would then
    // fall below 0.
    image.fill(QColor::fromHsv((variant * 47) % 360, 60, 230));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A camera on a wall: body, lens and a mounting arm.
    painter.setBrush(QColor(0x12, 0x24, 0x3B));
    painter.setPen(Qt::NoPen);
    // Body and lens move together by 0, 8 or 16 pixels. The arm stays at x = 60, still under the
    // body, whose left edge reaches 56 at most.
    painter.drawRoundedRect(QRectF(40 + variant % 3 * 8, 40, 70, 34), 8, 8);
    painter.setBrush(QColor(0x16, 0x80, 0x78));
    painter.drawEllipse(QPointF(100 + variant % 3 * 8, 57), 12, 12);
    painter.setBrush(QColor(0x6B, 0x7A, 0x8C));
    painter.drawRect(QRectF(60, 74, 8, 30));
    painter.end();
    return encoded(image, format);
}

QByteArray demoSignature(int variant)
{
    QImage image(240, 90, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so the background must be filled first.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x12, 0x24, 0x3B), 2.5, Qt::SolidLine, Qt::RoundCap));
    QPainterPath stroke(QPointF(20, 60));
    // Eight joined curves run from x = 20 to 220, inside the 240 pixel width. The variant counts
    // modulo 3, so 0 and 3 draw the same stroke.
    for (int i = 1; i <= 8; ++i)
        stroke.cubicTo(QPointF(20 + i * 25 - 15, 20 + (i + variant) % 3 * 10),
            QPointF(20 + i * 25 - 5, 75), QPointF(20 + i * 25, 50 - (i % 2) * 15));
    painter.drawPath(stroke);
    painter.end();
    return encoded(image, "PNG");
}

QByteArray serviceReportPdf(
    const QJsonObject &order, const QList<QJsonObject> &items, const QList<QJsonObject> &payments)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // At 72 dpi one painter unit is one point, which the fixed coordinates and pixel font sizes
    // below rely on.
    writer.setResolution(72);
    writer.setTitle(u"Servis Formu "_s + order.value(u"workOrderCode"_s).toString());
    writer.setCreator(u"Tavrino geliştirme sunucusu"_s);
    QPainter painter(&writer);
    painter.setPen(QPen(QColor(0x16, 0x80, 0x78), 2));
    painter.drawRect(QRect(36, 36, 523, 770));
    if (canDrawText()) {
        int y = 70;
        // Draws at the baseline `y` and moves it on by the size plus 9: the 18 pixel heading at 70
        // puts the next text at 97.
        const auto line = [&painter, &y](const QString &text, int size = 11) {
            QFont font = painter.font();
            font.setPixelSize(size);
            painter.setFont(font);
            painter.drawText(QPoint(54, y), text);
            y += size + 9;
        };
        line(u"SERVİS FORMU"_s, 18);
        line(order.value(u"workOrderCode"_s).toString() + u" · "_s
            + order.value(u"title"_s).toString());
        line(u"Müşteri: "_s + order.value(u"customerName"_s).toString());
        line(u"Tesis: "_s + order.value(u"siteName"_s).toString());
        line(u"Durum: "_s + order.value(u"status"_s).toString());
        line(u"Yapılan işlem: "_s + order.value(u"workPerformed"_s).toString());
        y += 10;
        line(u"Kalemler"_s, 14);
        for (const QJsonObject &item : items)
            line(item.value(u"description"_s).toString() + u" — "_s
                + QString::number(item.value(u"lineTotalKurus"_s).toDouble() / 100.0, 'f', 2)
                + u" TL"_s);
        y += 10;
        line(u"Ödemeler"_s, 14);
        // Voided payments stay listed but are marked. Amounts are in hundredths, so 12345 prints
        // as "123.45".
        for (const QJsonObject &payment : payments)
            line(QString::number(payment.value(u"amountKurus"_s).toDouble() / 100.0, 'f', 2)
                + u" TL "_s + payment.value(u"paymentMethod"_s).toString()
                + (payment.value(u"voidedAt"_s).isString() ? u" (iptal)"_s : QString()));
    }
    // Ending the painter completes the PDF, so it must come before the buffer is closed and the
    // bytes are returned.
    painter.end();
    buffer.close();
    return bytes;
}

} // namespace devserver::work_orders
