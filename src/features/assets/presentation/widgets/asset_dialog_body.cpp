/*
 * Builds the frameless column that a device dialog fills with its sections and scrolls vertically;
 * the fitting step then takes the same scroll area, so it is called once the sections are in
 * place.
 */
#include "features/assets/presentation/widgets/asset_dialog_body.h"

#include "core/widgets/dialog_fit.h"
#include "core/widgets/outside_click_dialog.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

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
    // QScrollArea::setWidget() switches the widget's background fill on, so this has to come after
    // it; otherwise the body would paint over the dialog's own colour.
    body.widget->setAutoFillBackground(false);
    dialog->contentLayout()->addWidget(body.scroll, 1);
    return body;
}

void fitAssetDialogToWindow(
    OutsideClickDialog *dialog, QWidget *, const AssetDialogBody &body, int maxWidth)
{
    keepDialogFitted(dialog, body.scroll, DialogFit { maxWidth, kWindowMargin, kWindowMargin });
}

} // namespace tavrino
