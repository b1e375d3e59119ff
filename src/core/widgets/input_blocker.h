#pragma once

#include <QPointer>
#include <QWidget>

namespace tavrino {

// A transparent pane over another widget that swallows pointer input (clicks, wheel) while
// blocking, so that the covered controls stay readable and in their normal colours instead of
// greying out as setEnabled(false) would do. Keys are left alone.
class InputBlocker : public QWidget {
    Q_OBJECT

public:
    explicit InputBlocker(QWidget *covered);

    void setBlocking(bool blocking);
    bool isBlocking() const { return m_blocking; }
    QWidget *covered() const { return m_covered; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void follow();

    QPointer<QWidget> m_covered;
    bool m_blocking = false;
};

} // namespace tavrino
