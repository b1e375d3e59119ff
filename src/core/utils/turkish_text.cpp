#include "core/utils/turkish_text.h"

namespace tavrino {

QString normalizeSearchText(const QString &text)
{
    // QString::toLower is the language-independent mapping: "I" gives "i" and "İ" gives "i"
    // followed by U+0307, which the last step removes.
    QString folded = text.toLower();
    folded.replace(u'\u0131', u'i'); // ı
    folded.replace(u'\u015F', u's'); // ş
    folded.replace(u'\u011F', u'g'); // ğ
    folded.replace(u'\u00FC', u'u'); // ü
    folded.replace(u'\u00F6', u'o'); // ö
    folded.replace(u'\u00E7', u'c'); // ç
    folded.remove(u'\u0307');
    return folded;
}

int compareTurkish(const QString &a, const QString &b)
{
    // Case-sensitive QString comparison orders by UTF-16 code units, never by locale.
    return QString::compare(normalizeSearchText(a), normalizeSearchText(b), Qt::CaseSensitive);
}

} // namespace tavrino
