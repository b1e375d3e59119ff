/*
 * Reads a dotted quad in one pass over its characters and writes four octets back as text.
 */
#include "core/utils/ipv4_address.h"

namespace tavrino {

std::optional<Ipv4Octets> parseIpv4(QStringView text)
{
    Ipv4Octets octets {};
    int part = 0;
    int value = 0;
    int digits = 0;
    // Goes one step past the last character, so the end of the text closes the last part as a dot
    // does.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == u'.') {
            // A part needs a digit; "0" alone is fine, "01" is not.
            if (digits == 0 || part > 3)
                return std::nullopt;
            octets[size_t(part++)] = value;
            value = 0;
            digits = 0;
            continue;
        }
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        if (digits == 1 && value == 0)
            return std::nullopt;
        value = value * 10 + int(c - u'0');
        // Checked after each digit, so value never passes 2559 and cannot overflow, however long
        // the digits run.
        if (value > 255)
            return std::nullopt;
        ++digits;
    }
    if (part != 4)
        return std::nullopt;
    return octets;
}

QString formatIpv4(const Ipv4Octets &octets)
{
    return QString::number(octets[0]) + u'.' + QString::number(octets[1]) + u'.'
        + QString::number(octets[2]) + u'.' + QString::number(octets[3]);
}

} // namespace tavrino
