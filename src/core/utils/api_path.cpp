#include "core/utils/api_path.h"

#include "core/utils/failures.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace tavrino {

QString ApiPath::segment(const QString &value)
{
    if (value.isEmpty())
        throw StateFailure(u"Kayıt kimliği boş olamaz."_s);
    // "." and ".." stay unescaped and would move the request to another path.
    // A lone surrogate would be sent as U+FFFD, naming another record.
    if (value == u"."_s || value == u".."_s || !value.isValidUtf16())
        throw StateFailure(u"Kayıt kimliği geçersiz."_s);
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

ApiPath ApiPath::company(const QString &companyId)
{
    return ApiPath(u"companies"_s).id(companyId);
}

ApiPath ApiPath::add(QStringView fixedSegments) const
{
    return ApiPath(m_path + u'/' + fixedSegments.toString());
}

ApiPath ApiPath::id(const QString &value) const
{
    return ApiPath(m_path + u'/' + segment(value));
}

QString ApiPath::withQuery(const QString &encodedQuery) const
{
    return encodedQuery.isEmpty() ? m_path : m_path + u'?' + encodedQuery;
}

QString encodeQueryComponent(const QString &value)
{
    // toPercentEncoding keeps A–Z a–z 0–9 - . _ ~ and writes upper-case hex
    QByteArray encoded = QUrl::toPercentEncoding(value);
    encoded.replace("%20", "+");
    return QString::fromLatin1(encoded);
}

} // namespace tavrino
