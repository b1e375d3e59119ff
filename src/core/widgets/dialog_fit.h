#pragma once

#include <functional>

class QScrollArea;

namespace tavrino {

class OutsideClickDialog;

// How a form dialog stands in the window it covers: its card (padding included) as wide as the
// window less the margins on both sides, at most `maxCardWidth`, and no higher than the window
// less the margins above and below; a body that does not fit scrolls inside the card.
struct DialogFit {
    int maxCardWidth = 0;
    int horizontalMargin = 14;
    int verticalMargin = 14;
    int minCardWidth = 320;
};

// Fits the dialog now and again whenever its window changes size while it is open, so that a
// dialog never runs past a window that shrank nor stays small in one that grew. `body` is the
// scrolling part of the card that gives up height when the window is low. `fitted` (may be empty)
// hears the width of the dialog's content area after each fit, for forms whose column count
// follows it.
void keepDialogFitted(OutsideClickDialog *dialog, QScrollArea *body, DialogFit fit,
    std::function<void(int contentWidth)> fitted = {});

} // namespace tavrino
