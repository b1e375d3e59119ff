#pragma once

#include "core/theme/app_theme.h"

#include <QDialog>
#include <QPixmap>

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace tavrino {

// A modal dialog in the material manner: a white card centred over a dimmed copy of its window.
// The dialog's own window covers its parent window, so a click beside the card reaches the
// dialog even though the window below is blocked; such a click closes it with no result
// (Rejected, with closedByOutsideClick() set), which callers tell apart from an "İptal" answer.
// Forms switch that off, and switch off Escape while they save.
//
// Object names: "dialogCard", "dialogTitle", "dialogCloseButton", "dialogContent", "dialogActions".
// Open it with open() (or awaitDialog) and never with a nested exec() inside a coroutine.
class OutsideClickDialog : public QDialog {
    Q_OBJECT

public:
    explicit OutsideClickDialog(QWidget *parent, const QString &title = {});

    void setTitle(const QString &title);
    QString title() const;

    // The area between title and buttons; put the dialog's fields into its layout.
    QWidget *content() const { return m_content; }
    QVBoxLayout *contentLayout() const { return m_contentLayout; }
    // Fixes the width of the content area (the card adds its padding).
    void setContentWidth(int width);

    // A button in the action row, right-aligned in the order added. Enter never presses it.
    QPushButton *addButton(const QString &text, ButtonVariant variant = ButtonVariant::Text);
    // A text button that closes the dialog with Rejected ("İptal", "Vazgeç").
    QPushButton *addRejectButton(const QString &text);
    // A filled button that closes the dialog with Accepted.
    QPushButton *addAcceptButton(
        const QString &text, ButtonVariant variant = ButtonVariant::Filled);

    // The close icon at the right of the title (tooltip "Kapat"); it rejects the dialog.
    QToolButton *closeButton() const { return m_closeButton; }
    void setCloseButtonVisible(bool visible);

    void setCloseOnOutsideClick(bool enabled) { m_closeOnOutsideClick = enabled; }
    bool closeOnOutsideClick() const { return m_closeOnOutsideClick; }
    // Escape and the window's own close request; explicit reject() calls still close.
    void setCloseOnEscape(bool enabled) { m_closeOnEscape = enabled; }
    bool closeOnEscape() const { return m_closeOnEscape; }

    bool closedByOutsideClick() const { return m_closedByOutsideClick; }
    // The white card, and where it stands in the dialog's coordinates.
    QWidget *card() const;
    QRect cardGeometry() const;
    // The part of the card above its buttons, where a message may stand for a while.
    QRect messageArea() const;
    // Fixes the card's width, padding included.
    void setCardWidth(int width);
    // The least room kept free between the card and the window's edges (24 unless changed).
    void setWindowMargins(int horizontal, int vertical);
    static constexpr int cardHorizontalPadding = 48;

    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void coverParentWindow();

    QFrame *m_card = nullptr;
    QLabel *m_title = nullptr;
    QToolButton *m_closeButton = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_contentLayout = nullptr;
    QWidget *m_actions = nullptr;
    QHBoxLayout *m_actionsLayout = nullptr;
    QWidget *m_coveredWindow = nullptr;
    QPixmap m_backdrop; // the covered window as it looked when the dialog opened
    bool m_closeOnOutsideClick = true;
    bool m_closeOnEscape = true;
    bool m_closedByOutsideClick = false;
    int m_verticalMargin;
};

} // namespace tavrino
