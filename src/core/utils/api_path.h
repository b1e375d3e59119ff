#pragma once

#include <QString>
#include <QStringList>

namespace tavrino {

// Builds request paths relative to the API base. Every variable part (a company id, a record id)
// goes in through `id()`, which percent-encodes it as exactly one path segment and refuses an empty
// value before anything is sent; fixed parts go in through `add()` unchanged.
//
//   ApiPath::company(companyId).add(u"customers").id(customerId).add(u"archive").toString()
//   -> "companies/c-1/customers/cu%2F7/archive"
class ApiPath {
public:
    static ApiPath company(const QString &companyId);

    ApiPath add(QStringView fixedSegments) const;
    ApiPath id(const QString &value) const;
    // A query already encoded by the caller, without the leading "?".
    QString withQuery(const QString &encodedQuery) const;
    QString toString() const { return m_path; }

    // One encoded segment; throws StateFailure for an empty value, "." or "..", or a text with a
    // lone surrogate.
    static QString segment(const QString &value);

private:
    explicit ApiPath(QString path)
        : m_path(std::move(path))
    {
    }
    QString m_path;
};

// Query-component encoding: unreserved characters kept, upper-case escapes, a blank as "+".
QString encodeQueryComponent(const QString &value);

} // namespace tavrino
