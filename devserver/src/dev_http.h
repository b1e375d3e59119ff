#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace devserver {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// One request as the server saw it; the log keeps these for tests.
struct DevRequest {
    QByteArray method;
    QString path; // below "/api/v1/", as sent (percent-encoding kept)
    QStringList segments; // the path's segments, each decoded on its own
    QString query; // raw query text after "?"
    HeaderList headers;
    QByteArray body;
    int connection = 0; // which connection carried it, numbered from 1 in order of arrival

    QByteArray header(const QByteArray &name) const; // case-insensitive; empty when absent
    bool hasHeader(const QByteArray &name) const;
    QString queryValue(const QString &name) const; // decoded, "+" read as a blank
    bool hasQueryValue(const QString &name) const;
    QJsonObject json() const; // the body as an object (empty when it is not one)
    QString bearerToken() const;
};

struct DevResponse {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    HeaderList headers;

    static DevResponse json(const QJsonValue &value, int status = 200);
    static DevResponse noContent();
    static DevResponse error(int status, const QString &message);
    static DevResponse bytes(QByteArray data, QByteArray contentType);
};

// Values of the ":name" segments of a route pattern, decoded.
class RouteParams {
public:
    QString operator[](const QString &name) const { return m_values.value(name); }
    void set(const QString &name, const QString &value) { m_values.insert(name, value); }

private:
    QHash<QString, QString> m_values;
};

using Handler = std::function<DevResponse(const DevRequest &, const RouteParams &)>;

// Matches "companies/:companyId/customers/:id" against decoded segments.
bool matchPattern(const QString &pattern, const QStringList &segments, RouteParams *params);

} // namespace devserver
