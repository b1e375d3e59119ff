/*
 * Fills labels so that their text is shown literally: the format is fixed to plain text before the
 * text is set, so tags in it appear as typed.
 */
#include "core/widgets/text_label.h"

#include "core/utils/bidi_text.h"

#include <QLabel>

namespace tavrino {

QLabel *wrappedTextLabel(const QString &text, TextStyle style, QWidget *parent)
{
    auto *label = new QLabel(parent);
    setScreenText(label, text);
    label->setWordWrap(true);
    AppTheme::light().applyTextStyle(label, style);
    return label;
}

void setScreenText(QLabel *label, const QString &text)
{
    label->setTextFormat(Qt::PlainText);
    label->setText(screenText(text));
}

} // namespace tavrino
