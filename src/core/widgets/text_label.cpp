/*
 * Builds a word-wrapped label that shows markup characters literally, and applies the theme's text
 * style to it.
 */
#include "core/widgets/text_label.h"

#include <QLabel>

namespace tavrino {

QLabel *wrappedTextLabel(const QString &text, TextStyle style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    AppTheme::light().applyTextStyle(label, style);
    return label;
}

} // namespace tavrino
