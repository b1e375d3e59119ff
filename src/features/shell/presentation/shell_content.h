#pragma once

#include "core/navigation/page_context.h"

#include <QSet>

#include <functional>

class QWidget;

namespace tavrino {

// What the shell lends the pages it builds.
struct ShellPageActions {
    std::function<void(int destinationIndex)> selectDestination;
};

// What fills the shell: the business areas of one session, put together by the composition root.
// The shell owns it and drops it after its pages.
class ShellContent {
public:
    virtual ~ShellContent() = default;

    // Destination 0 always; the others by the session's permissions.
    virtual QSet<int> enabledDestinations() const = 0;
    // Starts, without waiting, the loads of the enabled destinations.
    virtual void startLoads() = 0;
    // The root page of a destination; a new one each time the shell asks.
    virtual QWidget *buildPage(
        int destinationIndex, const ShellPageActions &actions, QWidget *parent)
        = 0;
    // What the pages get beside their controllers; the shell's own work-order shortcut goes
    // through it too (it offers one only while service management is enabled).
    virtual PageContext pageContext(const ShellPageActions &actions) const
    {
        Q_UNUSED(actions)
        return {};
    }
};

} // namespace tavrino
