/*
 * Wraps an empty column in a scroll area inside a dialog, then sizes that dialog to the window
 * behind it. The caller fills the returned layout between the two calls, because the sizing reads
 * the size hint of the filled column.
 */
#include "features/assets/presentation/widgets/asset_dialog_body.h"

#include "core/widgets/outside_click_dialog.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrino {

namespace {

constexpr int kWindowMargin = 14;

} // namespace

AssetDialogBody addAssetDialogBody(OutsideClickDialog *dialog, const QString &scrollName)
{
    AssetDialogBody body;
    body.scroll = new QScrollArea;
    body.scroll->setObjectName(scrollName);
    body.scroll->setWidgetResizable(true);
    body.scroll->setFrameShape(QFrame::NoFrame);
    body.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    body.widget = new QWidget;
    body.layout = new QVBoxLayout(body.widget);
    body.layout->setContentsMargins(0, 8, 8, 8);
    body.layout->setSpacing(14);
    body.scroll->setWidget(body.widget);
    body.scroll->viewport()->setAutoFillBackground(false);
    body.widget->setAutoFillBackground(false);
    dialog->contentLayout()->addWidget(body.scroll, 1);
    return body;
}

void fitAssetDialogToWindow(
    OutsideClickDialog *dialog, QWidget *parent, const AssetDialogBody &body, int maxWidth)
{
    QWidget *window = parent ? parent->window() : nullptr;
    // The card adds its own padding of 24 on each side.
    const int available = window ? window->width() - 2 * kWindowMargin - 48 : maxWidth;
    // With maxWidth 980 in a window 500 wide, available is 500 - 28 - 48 = 424, which is below 980
    // - 48 = 932, so the content gets 424. The floor is 280.
    dialog->setContentWidth(std::max(280, std::min(maxWidth - 48, available)));
    if (window) {
        const int height = std::max(260, window->height() - 2 * kWindowMargin - 150);
        dialog->content()->setMaximumHeight(height);
        // In a window 700 high, height is 700 - 28 - 150 = 522, so the scroll area asks for at
        // least the body's own height, capped at 482.
        body.scroll->setMinimumHeight(std::min(body.widget->sizeHint().height(), height - 40));
    }
}

} // namespace tavrino
