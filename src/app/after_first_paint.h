#pragma once

#include <functional>

namespace tavrino {

// Runs `work` once on the user-interface thread, on the loop turn after the first widget of the
// application has been painted: for work the start should do soon, but not before the user sees
// a window. Needs the QApplication; the work never runs if nothing is ever painted.
void runAfterFirstPaint(std::function<void()> work);

} // namespace tavrino
