#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavrino {

// The one checked reader of a server record's members. Every getter fails with FormatFailure
// when the member has the wrong JSON type; "required" getters also when it is absent or null.
// Messages name the record and the member, never its value (a value may be a secret):
// `Müşteri kaydında "name" metin olmalı`. Dates must be ISO-8601 text (core/utils/iso_date_time).
class JsonFields {
public:
    // How a record words a member of the wrong type, from the member's key and the expected kind
    // ("metin", "tam sayı", …), for records whose messages have a form of their own.
    using Wording = QString (*)(const QString &key, const QString &expected);

    // `recordName` as it stands before " kaydında" ("Müşteri", "Tesis", "Cihaz", …).
    JsonFields(const QJsonObject &json, QString recordName);
    JsonFields(const QJsonObject &json, Wording wording);

    bool has(const QString &key) const; // present and not null

    QString requiredText(const QString &key) const;
    // "" when absent or null.
    QString optionalText(const QString &key) const;
    // Nothing when absent or null.
    std::optional<QString> nullableText(const QString &key) const;

    bool requiredTruth(const QString &key) const;
    bool optionalTruth(const QString &key, bool fallback) const;
    // True only for the JSON value true; anything else, of any type or absent, reads as false.
    bool exactlyTrue(const QString &key) const;

    // Finite JSON numbers.
    double requiredNumber(const QString &key) const;
    std::optional<double> optionalNumber(const QString &key) const;
    // Whole numbers within ±(2^53 − 1), the range a JSON number carries exactly.
    qint64 requiredInteger(const QString &key) const;
    std::optional<qint64> optionalInteger(const QString &key) const;

    QDateTime requiredDate(const QString &key) const;
    std::optional<QDateTime> optionalDate(const QString &key) const;

    QJsonArray requiredArray(const QString &key) const;
    // Empty when absent or null.
    QJsonArray optionalArray(const QString &key) const;
    QJsonObject requiredObject(const QString &key) const;
    std::optional<QJsonObject> optionalObject(const QString &key) const;

    // Fails with this record's message for `key`: "… "key" <expected> olmalı".
    [[noreturn]] void fail(const QString &key, const QString &expected) const;

    const QJsonObject &json() const { return m_json; }

private:
    QJsonValue present(const QString &key) const; // undefined for absent or null

    const QJsonObject &m_json;
    QString m_recordName;
    Wording m_wording = nullptr;
};

// The element objects of a JSON list; an element that is not an object fails like a member of
// the wrong type would, naming `key`.
QList<QJsonObject> objectsOf(const JsonFields &fields, const QJsonArray &array, const QString &key);

} // namespace tavrino
