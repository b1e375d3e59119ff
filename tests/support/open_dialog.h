#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace testing {

// The visible top-level dialog of type T, waiting a little for it to open; null when none opens.
template <typename T> T *openDialog()
{
    T *found = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *d = qobject_cast<T *>(w); d && d->isVisible())
                    found = d;
            }
            return found != nullptr;
        },
        2000);
    return found;
}

// True while no dialog of type T is shown.
template <typename T> bool noDialogShown()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *d = qobject_cast<T *>(w); d && d->isVisible())
            return false;
    }
    return true;
}

} // namespace testing
