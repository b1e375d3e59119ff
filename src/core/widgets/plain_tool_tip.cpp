/*
 * Cleans the text before escaping it, so the paragraph's own tags are the only markup left.
 */
#include "core/widgets/plain_tool_tip.h"

#include "core/utils/bidi_text.h"

using namespace Qt::StringLiterals;

namespace tavrino {

QString plainToolTip(const QString &text)
{
    if (text.isEmpty())
        return {};
    return u"<p style=\"white-space: pre-wrap\">"_s + screenText(text).toHtmlEscaped() + u"</p>"_s;
}

} // namespace tavrino
