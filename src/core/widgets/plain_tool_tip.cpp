/*
 * Turns the text into one rich-text paragraph whose escaped characters are shown literally.
 */
#include "core/widgets/plain_tool_tip.h"

using namespace Qt::StringLiterals;

namespace tavrino {

QString plainToolTip(const QString &text)
{
    if (text.isEmpty())
        return {};
    return u"<p style=\"white-space: pre-wrap\">"_s + text.toHtmlEscaped() + u"</p>"_s;
}

} // namespace tavrino
