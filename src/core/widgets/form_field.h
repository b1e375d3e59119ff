#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace tavrino {

// A labelled input: the label above, the input (a line edit unless another widget is given), and
// under it either the field's message in the error colour or an optional helper text. The label
// is the input's accessible name. Object names: "fieldLabel", "fieldMessage", "fieldHelper"; the
// owner names the input itself.
class FormField : public QWidget {
    Q_OBJECT

public:
    explicit FormField(const QString &label, QWidget *parent = nullptr);
    // Wraps the given input (a QComboBox, QPlainTextEdit, …) and takes ownership of it.
    FormField(QWidget *input, const QString &label, QWidget *parent = nullptr);

    QWidget *input() const { return m_input; }
    // The line edit, or null when the field wraps another widget.
    QLineEdit *lineEdit() const;

    void setLabel(const QString &label);
    QString label() const;
    // Shows the message and outlines the input in the error colour; an empty text clears it.
    void setMessage(const QString &message);
    void clearMessage();
    QString message() const;
    bool hasMessage() const { return !m_messageText.isEmpty(); }
    void setHelperText(const QString &text);
    // Hides what is typed behind "•" (line edits only).
    void setPasswordMode(bool password);

    // The line edit's text; empty for other inputs.
    QString text() const;
    void setText(const QString &text);
    void setPlaceholderText(const QString &text);

private:
    void build(const QString &label);
    void updateSupportingLine();

    QLabel *m_label = nullptr;
    QWidget *m_input = nullptr;
    QLabel *m_message = nullptr;
    QLabel *m_helper = nullptr;
    QString m_messageText;
};

} // namespace tavrino
