/*
 * Converts UTF-16 to UTF-8 in two stages: wideToUtf8 first shortens the text at a zero or the
 * length limit, then decodes it unit by unit and has appendUtf8 write the bytes.
 */
#include "wide_to_utf8.h"

namespace tavrino::host {

namespace {

bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Expects a code point that is no surrogate; the caller has already joined or refused those.
void appendUtf8(std::string &out, char32_t code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

} // namespace

std::string wideToUtf8(std::u16string_view text)
{
    const std::size_t zero = text.find(u'\0');
    if (zero != std::u16string_view::npos)
        text = text.substr(0, zero);
    // Cutting comes before checking, so a lone surrogate beyond the limit does not empty the
    // result.
    if (text.size() > kMaxArgumentUnits) {
        // A pair cut in two would make the whole argument invalid: keep whole characters.
        const bool splitsPair = isHighSurrogate(text[kMaxArgumentUnits - 1])
            && isLowSurrogate(text[kMaxArgumentUnits]);
        text = text.substr(0, splitsPair ? kMaxArgumentUnits - 1 : kMaxArgumentUnits);
    }

    std::string out;
    // Three bytes per unit is the most needed: a surrogate pair takes four bytes for two units.
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (isHighSurrogate(unit)) {
            if (i + 1 >= text.size() || !isLowSurrogate(text[i + 1]))
                return {};
            // For example, D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            const char32_t code
                = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
            appendUtf8(out, code);
            ++i;
        } else if (isLowSurrogate(unit)) {
            return {};
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

} // namespace tavrino::host
