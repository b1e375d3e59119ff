#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

namespace tavrino {

// The controllers of the areas installed so far, found by their class. An area's install unit
// reads the ones below it here and adds its own; the areas keep owning them.
class AreaControllers {
public:
    void add(QObject *controller) { m_controllers.append(controller); }

    // Null when no installed area has one.
    template <typename T> T *find() const
    {
        for (const QPointer<QObject> &controller : m_controllers) {
            if (auto *found = qobject_cast<T *>(controller.data()))
                return found;
        }
        return nullptr;
    }

    // The controller of an area installed earlier. A missing one means the areas are installed
    // in the wrong order, which no session can repair: the program stops with the class name.
    template <typename T> T *get() const
    {
        T *found = find<T>();
        if (!found)
            qFatal("area installed before the area of %s", T::staticMetaObject.className());
        return found;
    }

private:
    QList<QPointer<QObject>> m_controllers;
};

} // namespace tavrino
