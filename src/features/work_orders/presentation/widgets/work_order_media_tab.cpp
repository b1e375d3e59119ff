/*
 * Builds the whole tab once, in its constructor: photo tiles that wrap in a flow layout, then a
 * divider and one bordered card for each signature. Image bytes come in hashes keyed by entry id;
 * a builder gets a pointer into the hash, or null when the id has no entry, and decodes it at
 * once, so the tab keeps no bytes. The delete buttons made along the way are gathered in
 * m_actions, which setActionsEnabled walks later. A click only emits the photo's id and leaves the
 * tile standing, so changed lists need a new tab.
 */
#include "features/work_orders/presentation/widgets/work_order_media_tab.h"

#include "core/theme/material_icon.h"
#include "core/utils/image_decoding.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/state_badge.h"
#include "features/work_orders/presentation/widgets/work_order_detail_format.h"
#include "features/work_orders/presentation/widgets/work_order_detail_parts.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// Outer width of a tile; the image inside is 12 pixels narrower because the tile's layout keeps a
// 6 pixel margin at each side.
constexpr int kTileWidth = 180;
constexpr int kImageHeight = 110;
constexpr int kSignatureHeight = 90;

// The image scaled to fill the area and cut to it, with rounded corners.
QPixmap croppedToFill(const QImage &image, QSize area, qreal radius)
{
    // Expanding keeps the proportions and covers the area, so one side fits and the other may
    // stick out. For a 168 × 110 area a 400 × 300 image becomes 168 × 126.
    const QImage scaled
        = image.scaled(area, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPixmap result(area);
    // A new pixmap holds undefined pixels; without this fill the corners left out by the clip
    // would show them.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(area)), radius, radius);
    painter.setClipPath(clip);
    // Centres the overflow, so an offset is zero or negative: with 126 pixels of height in 110 the
    // image starts at -8 and loses 8 pixels at the top and 8 at the bottom.
    const QPoint origin((area.width() - scaled.width()) / 2, (area.height() - scaled.height()) / 2);
    painter.drawImage(origin, scaled);
    return result;
}

// The style selects by object name because QLabel is itself a QFrame: a plain QFrame rule would
// draw the border around the labels inside the box too. The name goes into the selector unescaped,
// so it has to be a valid style sheet identifier.
QFrame *borderedBox(const QString &name, QWidget *parent)
{
    auto *box = new QFrame(parent);
    box->setObjectName(name);
    box->setStyleSheet(
        u"QFrame#%1 { border: 1px solid %2; border-radius: 10px; background: %3; }"_s.arg(name,
            cssColor(QColor::fromRgba(palette::outline)),
            cssColor(QColor::fromRgba(palette::white))));
    return box;
}

} // namespace

WorkOrderMediaTab::WorkOrderMediaTab(const WorkOrder &order,
    const QList<WorkOrderPhotoEntry> &photos, const QHash<QString, QByteArray> &photoBytes,
    const QList<WorkOrderSignatureEntry> &signatures,
    const QHash<QString, QByteArray> &signatureBytes, QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(u"workOrderMediaTab"_s);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(10);
    // The scroll area takes ownership of the body. Its layout is already set at this point, which
    // QScrollArea needs in order to size the widget properly.
    setWidget(body);

    column->addWidget(detailText(u"Servis Fotoğrafları ("_s + QString::number(photos.size()) + u')',
        TextStyle::TitleMedium, body, true));
    if (photos.isEmpty()) {
        column->addWidget(detailGreyText(u"Yüklenmiş servis fotoğrafı bulunmuyor."_s, body));
    } else {
        auto *tiles = new QWidget(body);
        tiles->setObjectName(u"photoTiles"_s);
        auto *flow = new FlowLayout(tiles, 12, 12);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const WorkOrderPhotoEntry &photo : photos) {
            // The hash is const and outlives the loop, so the address of the held value stays
            // valid for the call below. It must not be stored: the hash belongs to the caller.
            const auto held = photoBytes.constFind(photo.id);
            flow->addWidget(photoTile(photo, held == photoBytes.cend() ? nullptr : &held.value(),
                !order.isArchived(), tiles));
        }
        column->addWidget(tiles);
    }

    column->addWidget(makeDivider(body));
    column->addWidget(
        detailText(u"Müşteri Onay ve İmza Geçmişi ("_s + QString::number(signatures.size()) + u')',
            TextStyle::TitleMedium, body, true));
    column->addWidget(detailGreyText(u"Dokunmatik onay kaydıdır; 5070 sayılı kanun kapsamında "
                                     u"nitelikli elektronik imza değildir."_s,
        body));
    if (signatures.isEmpty())
        column->addWidget(detailGreyText(u"Henüz müşteri imzası kaydedilmedi."_s, body));
    // One card for each entry in the order given; nothing is sorted or left out here, so
    // superseded revisions stay visible beside the current one.
    for (const WorkOrderSignatureEntry &signature : signatures) {
        const auto held = signatureBytes.constFind(signature.id);
        column->addWidget(signatureCard(
            signature, held == signatureBytes.cend() ? nullptr : &held.value(), body));
    }
    column->addStretch(1);
}

// The tile is parented to the flow's container, while the signal connection and the m_actions
// entry belong to the tab. With deletable false no button is made at all, so setActionsEnabled
// cannot bring one back for an archived order.
QWidget *WorkOrderMediaTab::photoTile(
    const WorkOrderPhotoEntry &photo, const QByteArray *bytes, bool deletable, QWidget *parent)
{
    QFrame *tile = borderedBox(u"photoTile"_s, parent);
    tile->setFixedWidth(kTileWidth);
    auto *layout = new QVBoxLayout(tile);
    layout->setContentsMargins(6, 6, 6, 8);
    layout->setSpacing(6);
    auto *image = new QLabel(tile);
    image->setFixedHeight(kImageHeight);
    image->setAlignment(Qt::AlignCenter);
    // Bytes that are no image show the same placeholder as bytes never fetched.
    const QImage decoded = bytes ? decodeImage(*bytes) : QImage();
    if (!decoded.isNull()) {
        image->setObjectName(u"photoImage"_s);
        // 180 - 12 gives 168 pixels, the width left between the layout's side margins. Change this
        // together with those margins, or the picture no longer fits the tile.
        image->setPixmap(croppedToFill(decoded, QSize(kTileWidth - 12, kImageHeight), 8));
    } else {
        image->setObjectName(u"photoPlaceholder"_s);
        image->setPixmap(materialPixmap(u"photo"_s, QColor::fromRgba(palette::grey), 36));
    }
    layout->addWidget(image);
    auto *row = new QHBoxLayout;
    QLabel *category = detailText(photo.categoryLabel(), TextStyle::BodySmall, tile, true);
    category->setObjectName(u"photoCategory"_s);
    row->addWidget(category, 1);
    if (deletable) {
        auto *remove = new QToolButton(tile);
        remove->setObjectName(u"deletePhotoButton"_s);
        remove->setToolTip(u"Fotoğrafı sil"_s);
        remove->setAccessibleName(u"Fotoğrafı sil"_s);
        remove->setIcon(materialIcon(u"delete_outline"_s, QColor::fromRgba(palette::error), 16));
        // The lambda runs long after this call, when the referenced entry may be gone, so it
        // captures its own copy of the id.
        const QString id = photo.id;
        connect(remove, &QToolButton::clicked, this, [this, id] { deletePhotoRequested(id); });
        row->addWidget(remove);
        m_actions << remove;
    }
    layout->addLayout(row);
    if (!photo.caption.isEmpty()) {
        QLabel *caption = detailGreyText(photo.caption, tile);
        caption->setObjectName(u"photoCaption"_s);
        layout->addWidget(caption);
    }
    return tile;
}

// Three outcomes below the heading row: an unsigned entry shows its reason, a signed one shows its
// image, and a signed one whose bytes are absent or do not decode shows nothing more. Unlike a
// photo, a signature gets no placeholder.
QWidget *WorkOrderMediaTab::signatureCard(
    const WorkOrderSignatureEntry &signature, const QByteArray *bytes, QWidget *parent)
{
    QFrame *card = borderedBox(u"signatureCard"_s, parent);
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);
    auto *first = new QHBoxLayout;
    QLabel *title = detailText(
        u"Rev. "_s + QString::number(signature.revision) + u" — "_s + signature.signerName,
        TextStyle::BodyMedium, card, true);
    title->setObjectName(u"signatureTitle"_s);
    first->addWidget(title);
    // Superseded is tested first, so a signed revision that was replaced reads as void, not as
    // approved. The tone below repeats the same order of tests; both must change together or text
    // and colour would disagree.
    const QString state = signature.isSuperseded ? u"Geçersiz Kılındı"_s
        : signature.isSigned()                   ? u"Onaylı"_s
                                                 : u"İmza Verilmedi"_s;
    const QRgb tone = signature.isSuperseded ? palette::grey
        : signature.isSigned()               ? palette::teal
                                             : palette::error;
    auto *badge = new StateBadge(state, QColor::fromRgba(tone), card);
    badge->setObjectName(u"signatureBadge"_s);
    first->addWidget(badge);
    first->addStretch(1);
    QLabel *stamp = detailGreyText(formatDetailTimestamp(signature.signedAt) + u" · Sürüm v"_s
            + QString::number(signature.workOrderVersionAtSign),
        card);
    stamp->setObjectName(u"signatureStamp"_s);
    stamp->setWordWrap(false);
    first->addWidget(stamp);
    layout->addLayout(first);

    // Depends on isSigned alone, so a refusal that was later superseded still shows its reason
    // under the grey badge.
    if (!signature.isSigned()) {
        QLabel *reason
            = detailText(u"Gerekçe: "_s + signature.refusalReason, TextStyle::BodySmall, card);
        reason->setObjectName(u"signatureReason"_s);
        setStyleProperty(reason, "tone", u"error"_s);
        layout->addWidget(reason);
    } else if (bytes) {
        const QImage decoded = decodeImage(*bytes);
        if (!decoded.isNull()) {
            auto *image = new QLabel(card);
            image->setObjectName(u"signatureImage"_s);
            image->setFixedHeight(kSignatureHeight);
            image->setAlignment(Qt::AlignCenter);
            image->setStyleSheet(u"background: white; border-radius: 8px;"_s);
            // Fitted inside 400 × 82 without cutting, since a cropped signature would lose
            // strokes: 800 × 200 becomes 328 × 82. The 8 pixels taken off the height leave a white
            // rim of 4 above and below.
            image->setPixmap(QPixmap::fromImage(decoded.scaled(
                QSize(400, kSignatureHeight - 8), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
            layout->addWidget(image);
        }
    }
    return card;
}

void WorkOrderMediaTab::setActionsEnabled(bool enabled)
{
    // A QPointer turns null when its button is destroyed, so the check below skips buttons that
    // are gone. The list stays empty when no tile got a delete button, and the call then does
    // nothing.
    for (const QPointer<QAbstractButton> &button : std::as_const(m_actions)) {
        if (button)
            button->setEnabled(enabled);
    }
}

} // namespace tavrino
