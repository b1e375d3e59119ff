/*
 * Reads the parts of a request that handlers ask for, builds the usual kinds of response and
 * matches paths against route patterns. Lookups tolerate absent or malformed input by returning
 * something empty, so handlers do their own checks for required values. Responses are only filled
 * in here; nothing is sent.
 */
#include "dev_http.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace devserver {

// The first header of that name wins. An empty result may mean absent or sent without a value;
// hasHeader tells the two apart.
QByteArray DevRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool DevRequest::hasHeader(const QByteArray &name) const
{
    for (const auto &header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Compares the key as sent, without decoding it, and takes the first match. A name without "="
// counts as present with an empty value.
static std::optional<QString> findQueryValue(const QString &query, const QString &name)
{
    const QStringList pairs = query.split(u'&', Qt::SkipEmptyParts);
    for (const QString &pair : pairs) {
        // Splits at the first "=" only, so "cursor=YQ==" keeps its value "YQ==" whole.
        const qsizetype eq = pair.indexOf(u'=');
        const QString key = eq < 0 ? pair : pair.left(eq);
        if (key != name)
            continue;
        QString value = eq < 0 ? QString() : pair.mid(eq + 1);
        // Has to come before percent decoding: "a+b%2Bc" becomes "a b+c", while the other order
        // would turn the encoded plus into a blank too.
        value.replace(u'+', u' ');
        return QUrl::fromPercentEncoding(value.toUtf8());
    }
    return std::nullopt;
}

QString DevRequest::queryValue(const QString &name) const
{
    return findQueryValue(query, name).value_or(QString());
}

bool DevRequest::hasQueryValue(const QString &name) const
{
    return findQueryValue(query, name).has_value();
}

// Text that is no valid JSON also gives an empty object, so it looks to a handler like a body
// without members.
QJsonObject DevRequest::json() const
{
    return QJsonDocument::fromJson(body).object();
}

QString DevRequest::bearerToken() const
{
    const QByteArray value = header("Authorization");
    // The scheme must be written exactly so, with one blank; the 7 below is the length of this
    // prefix.
    if (!value.startsWith("Bearer "))
        return {};
    return QString::fromUtf8(value.mid(7));
}

DevResponse DevResponse::json(const QJsonValue &value, int status)
{
    DevResponse response;
    response.status = status;
    if (value.isObject())
        response.body = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    else if (value.isArray())
        response.body = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    else {
        // QJsonDocument takes only an object or an array at the top, so a single value is wrapped
        // in an array and the brackets are cut off again: ["x"] becomes "x" with its quotes.
        const QByteArray wrapped
            = QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact);
        response.body = wrapped.mid(1, wrapped.size() - 2);
    }
    return response;
}

DevResponse DevResponse::noContent()
{
    DevResponse response;
    response.status = 204;
    // An empty type makes responseHead leave out the Content-Type line.
    response.contentType.clear();
    return response;
}

DevResponse DevResponse::error(int status, const QString &message)
{
    return json(QJsonObject { { u"error"_s, message } }, status);
}

DevResponse DevResponse::bytes(QByteArray data, QByteArray contentType)
{
    DevResponse response;
    response.body = std::move(data);
    response.contentType = std::move(contentType);
    return response;
}

// Needs equal segment counts, so a pattern never matches a longer or shorter path.
// "companies/:companyId/customers" against companies, c-anka, customers sets companyId to
// "c-anka". Fixed parts are compared with case. params may be null, and is written only after a
// full match, so a failed try leaves it alone.
bool matchPattern(const QString &pattern, const QStringList &segments, RouteParams *params)
{
    const QStringList parts = pattern.split(u'/');
    if (parts.size() != segments.size())
        return false;
    RouteParams found;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (parts[i].startsWith(u':'))
            found.set(parts[i].mid(1), segments[i]);
        else if (parts[i] != segments[i])
            return false;
    }
    if (params)
        *params = found;
    return true;
}

} // namespace devserver
