#pragma once

#include <QColor>
#include <QStackedWidget>
#include <QString>

class QLabel;

namespace tavrino {

// The object names a list page gives its loading spinner, its error pane, the error's text and
// the pane's "Yeniden dene" button.
struct ListStateNames {
    QString spinner;
    QString error;
    QString errorText;
    QString retry;
};

// The material icon over the load failure's text; no icon when `name` is empty.
struct ListErrorIcon {
    QString name;
    QColor colour;
    int size = 40;
};

// Where a list page shows its list, or instead a spinner while the list loads, or the load's
// error with "Yeniden dene". It is as high as the shown pane, not the highest one, so the list's
// own height flows up through it.
class ListStateStack : public QStackedWidget {
    Q_OBJECT

public:
    ListStateStack(const ListStateNames &names, const ListErrorIcon &errorIcon, QWidget *parent);

    // The list itself, shown by showContent(); created with this stack as its parent.
    void setContent(QWidget *content);

    void showLoading();
    void showError(const QString &text);
    void showContent();

Q_SIGNALS:
    void retryClicked();

private:
    void showPane(QWidget *pane);

    QWidget *m_loadingPane = nullptr;
    QWidget *m_errorPane = nullptr;
    QLabel *m_errorText = nullptr;
    QWidget *m_content = nullptr;
};

} // namespace tavrino
