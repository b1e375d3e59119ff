#pragma once

#include "features/work_orders/domain/models/work_order.h"
#include "features/work_orders/domain/models/work_order_details.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QScrollArea>

class QAbstractButton;

namespace tavrino {

// "Fotoğraf ve İmza": photo tiles with the images the page has fetched (a placeholder icon for
// one it has not, or whose bytes are no image), then the customer's signature revisions. Photos
// can be deleted unless the order is archived; the tab only asks.
//
// Object names: "workOrderMediaTab", "photoTile" (with "photoImage" or "photoPlaceholder",
// "photoCategory", "photoCaption", "deletePhotoButton"), "signatureCard" (with "signatureTitle",
// "signatureBadge", "signatureStamp", "signatureReason", "signatureImage").
class WorkOrderMediaTab : public QScrollArea {
    Q_OBJECT

public:
    WorkOrderMediaTab(const WorkOrder &order, const QList<WorkOrderPhotoEntry> &photos,
        const QHash<QString, QByteArray> &photoBytes,
        const QList<WorkOrderSignatureEntry> &signatures,
        const QHash<QString, QByteArray> &signatureBytes, QWidget *parent = nullptr);

    void setActionsEnabled(bool enabled);

Q_SIGNALS:
    void deletePhotoRequested(const QString &photoId);

private:
    QWidget *photoTile(
        const WorkOrderPhotoEntry &photo, const QByteArray *bytes, bool deletable, QWidget *parent);
    QWidget *signatureCard(
        const WorkOrderSignatureEntry &signature, const QByteArray *bytes, QWidget *parent);

    QList<QPointer<QAbstractButton>> m_actions;
};

} // namespace tavrino
