#pragma once

class QApplication;

namespace tavrino {

// A closed drop-down under the mouse wheel steps through its entries in Qt. On a scrolling page
// full of filters, turning the wheel to scroll would silently change whichever filter passes
// under the pointer. With this installed, a closed drop-down hands the wheel on to what holds it
// (the page scrolls); an open one still scrolls its list, and a click or a key still chooses.
void installClosedComboWheelPassThrough(QApplication &application);

} // namespace tavrino
