#pragma once

#include <QObject>

namespace tavrino {

// The change notifier of a list controller. changed() follows every change, of the records and of
// the view alike (a page redraws on it); listChanged() comes before it only when the records
// themselves changed (a load landed, a write's answer was taken, a linked list brought other
// records), so that what is built from the list elsewhere is not rebuilt on a keystroke.
class ListNotifier : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    bool isDisposed() const { return m_disposed; }
    // Operations still run to their end afterwards but notify nobody.
    void dispose() { m_disposed = true; }

Q_SIGNALS:
    void changed();
    void listChanged();

protected:
    // Only what is shown changed (search, filter, sort, page, loading flag).
    void notifyView()
    {
        if (!m_disposed)
            Q_EMIT changed();
    }
    // The records changed.
    void notifyList()
    {
        if (m_disposed)
            return;
        Q_EMIT listChanged();
        Q_EMIT changed();
    }

    bool m_disposed = false;
};

} // namespace tavrino
