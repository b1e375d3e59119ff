#pragma once

#include <QColor>
#include <QFrame>
#include <QPointer>
#include <QString>

#include <chrono>
#include <optional>

class QLabel;
class QTimer;

namespace tavrino {

// The transient message of a window: a dark bar at the bottom centre, as wide as its text on one
// line (within limits), that disappears after a few seconds. Only one is shown at a time; a new
// message replaces the current one. While a modal dialog is open the bar is shown on that dialog,
// so that it is not hidden behind it: below the dialog's card, or inside it above its buttons
// when the card reaches down too far.
class MessageBar : public QFrame {
    Q_OBJECT

public:
    // `anyWidgetInWindow` names the window when no modal dialog is open. The text is plain text.
    static void show(
        QWidget *anyWidgetInWindow, const QString &text, std::optional<QColor> background = {});

    // The bar on screen, if any.
    static MessageBar *current();
    // How long a bar stays; 4 seconds unless a test shortens it.
    static void setDisplayDuration(std::chrono::milliseconds duration);
    static std::chrono::milliseconds displayDuration();

    QString text() const;
    QColor background() const { return m_background; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A click on the bar stays on it (it would otherwise reach a dialog's dimmed area).
    void mousePressEvent(QMouseEvent *event) override;

private:
    MessageBar(QWidget *host, const QString &text, QColor background);
    void attachTo(QWidget *host);
    void place();
    QSize sizeWithin(int available) const;

    QLabel *m_label = nullptr;
    QTimer *m_timer = nullptr;
    QColor m_background;
    QPointer<QWidget> m_card; // the card of the dialog it stands on
};

} // namespace tavrino
