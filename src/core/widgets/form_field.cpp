/*
 * Stacks a label, an input and two supporting lines into one form row. Both constructors end in
 * build, which creates the labels, takes over the input and sets the label text last. The
 * supporting lines share one place: setMessage and setHelperText store their text and leave it to
 * updateSupportingLine to decide which is visible. The text methods work through lineEdit() and do
 * nothing, or return an empty string, when the input is another kind of widget.
 */
#include "core/widgets/form_field.h"

#include "core/theme/app_theme.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavrino {

FormField::FormField(const QString &label, QWidget *parent)
    : FormField(new QLineEdit, label, parent)
{
}

// A null input is replaced by a line edit, so m_input is never null in the other methods.
FormField::FormField(QWidget *input, const QString &label, QWidget *parent)
    : QWidget(parent)
    , m_input(input ? input : new QLineEdit)
{
    build(label);
}

void FormField::build(const QString &label)
{
    setObjectName(u"formField"_s);
    const AppTheme &theme = AppTheme::light();

    m_label = new QLabel(this);
    m_label->setObjectName(u"fieldLabel"_s);
    // Plain text, so that markup in a caller's string is shown literally rather than rendered.
    m_label->setTextFormat(Qt::PlainText);
    theme.applyTextStyle(m_label, TextStyle::BodySmall);
    m_label->setBuddy(m_input);

    // Gives the input its owner; the line edit made by the constructor has no parent until here.
    m_input->setParent(this);

    m_message = new QLabel(this);
    m_message->setObjectName(u"fieldMessage"_s);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setProperty("tone", u"error"_s);
    m_message->setFont(theme.font(TextStyle::BodySmall));
    // A hidden widget takes no room in the layout, so an empty message leaves no gap.
    m_message->hide();

    m_helper = new QLabel(this);
    m_helper->setObjectName(u"fieldHelper"_s);
    m_helper->setTextFormat(Qt::PlainText);
    m_helper->setWordWrap(true);
    theme.applyTextStyle(m_helper, TextStyle::BodySmall);
    m_helper->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_label);
    layout->addWidget(m_input);
    layout->addWidget(m_message);
    layout->addWidget(m_helper);

    // Never squeezed below its rows; given more height (a neighbour in the same row shows a
    // message), the rows stay at the top so that the inputs of a row stay level.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    layout->addStretch(1);
    setLabel(label);
}

QLineEdit *FormField::lineEdit() const
{
    return qobject_cast<QLineEdit *>(m_input);
}

void FormField::setLabel(const QString &label)
{
    m_label->setText(label);
    // An empty label gives up its row, so the input moves to the top of the field.
    m_label->setVisible(!label.isEmpty());
    m_input->setAccessibleName(label);
    setAccessibleName(label);
}

QString FormField::label() const
{
    return m_label->text();
}

// The text goes to the label, to the input's accessible description for screen readers, and into
// m_messageText, which must be set before updateSupportingLine reads it. The "error" property on
// the input is true exactly while the text is not empty.
void FormField::setMessage(const QString &message)
{
    m_messageText = message;
    m_message->setText(message);
    m_message->setAccessibleName(message);
    setStyleProperty(m_input, "error", !message.isEmpty());
    m_input->setAccessibleDescription(message);
    updateSupportingLine();
}

void FormField::clearMessage()
{
    setMessage({});
}

QString FormField::message() const
{
    return m_messageText;
}

// A helper text set while a message is shown stays hidden and appears once the message is cleared.
void FormField::setHelperText(const QString &text)
{
    m_helper->setText(text);
    updateSupportingLine();
}

void FormField::updateSupportingLine()
{
    // The message takes the helper's place while it is shown.
    m_message->setVisible(!m_messageText.isEmpty());
    m_helper->setVisible(m_messageText.isEmpty() && !m_helper->text().isEmpty());
}

void FormField::setPasswordMode(bool password)
{
    if (QLineEdit *edit = lineEdit())
        edit->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
}

QString FormField::text() const
{
    const QLineEdit *edit = lineEdit();
    return edit ? edit->text() : QString();
}

void FormField::setText(const QString &text)
{
    if (QLineEdit *edit = lineEdit())
        edit->setText(text);
}

// Covers line edits, combo boxes and plain text edits; other inputs ignore the call.
void FormField::setPlaceholderText(const QString &text)
{
    if (QLineEdit *edit = lineEdit())
        edit->setPlaceholderText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(m_input))
        combo->setPlaceholderText(text);
    else if (auto *edit = qobject_cast<QPlainTextEdit *>(m_input))
        edit->setPlaceholderText(text);
}

} // namespace tavrino
