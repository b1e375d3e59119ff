#pragma once

#include <QString>

class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace tavrino {

class OutsideClickDialog;

// The scrolling body the device form and the bulk dialog put their sections into, between the
// dialog's title and its buttons.
struct AssetDialogBody {
    QScrollArea *scroll = nullptr;
    QWidget *widget = nullptr;
    QVBoxLayout *layout = nullptr;
};
AssetDialogBody addAssetDialogBody(OutsideClickDialog *dialog, const QString &scrollName);

// Fits the dialog to its window once its body is filled, and again whenever the window changes
// size: at most `maxWidth` wide with a margin of 14 around the card, the body scrolling when the
// window is too low for it.
void fitAssetDialogToWindow(
    OutsideClickDialog *dialog, QWidget *parent, const AssetDialogBody &body, int maxWidth);

} // namespace tavrino
