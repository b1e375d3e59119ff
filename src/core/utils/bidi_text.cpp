/*
 * Filtering single UTF-16 units is enough, since both control ranges lie outside the surrogates
 * and no pair can be split.
 */
#include "core/utils/bidi_text.h"

#include <algorithm>

namespace tavrino {

namespace {

bool isDirectionControl(QChar c)
{
    const char16_t unit = c.unicode();
    return (unit >= 0x202A && unit <= 0x202E) || (unit >= 0x2066 && unit <= 0x2069);
}

} // namespace

bool hasDirectionControls(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), isDirectionControl);
}

QString screenText(const QString &serverText)
{
    if (!hasDirectionControls(serverText))
        return serverText;
    // Removal detaches this copy, so the caller's string stays intact.
    QString shown = serverText;
    shown.removeIf(isDirectionControl);
    return shown;
}

} // namespace tavrino
