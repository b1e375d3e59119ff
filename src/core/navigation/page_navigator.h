#pragma once

#include <QPointer>
#include <QStackedWidget>

namespace tavrino {

// A stack of full pages inside the shell: detail pages open over the page they came from and go
// back to it. The root page stays for the navigator's life; pushed pages are deleted when popped.
class PageNavigator : public QStackedWidget {
    Q_OBJECT
public:
    explicit PageNavigator(QWidget *root, QWidget *parent = nullptr);

    // The nearest navigator that holds `widget`, or null.
    static PageNavigator *of(const QWidget *widget);

    void push(QWidget *page);
    // Closes the top page (never the root). Returns false when only the root is left.
    bool pop();
    void popToRoot();
    int depth() const { return count(); }
    QWidget *root() const { return widget(0); }
    QWidget *top() const { return currentWidget(); }

    // Replaces the root page, closing every pushed page first.
    void setRoot(QWidget *root);

Q_SIGNALS:
    void depthChanged(int depth);
};

} // namespace tavrino
