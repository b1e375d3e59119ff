#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>

namespace devserver::work_orders {

// Small real images for the demo photos ("PNG" or "JPEG") and signatures (PNG), drawn anew for
// each variant.
QByteArray demoPhoto(int variant, const char *format);
QByteArray demoSignature(int variant);

// The service form of an order as a real PDF: the order's facts, its lines and its payments.
// Text is drawn only where a GUI application exists (fonts need one); the page frame always.
QByteArray serviceReportPdf(
    const QJsonObject &order, const QList<QJsonObject> &items, const QList<QJsonObject> &payments);

} // namespace devserver::work_orders
