/*
 * Reads typed members out of a JSON object and throws FormatFailure when one does not fit.
 * Optional getters first pass the member through present() or has(), which treat null like an
 * absent member; a member that is there with the wrong type still throws. The required getters for
 * numbers and integers build on the optional ones, while the optional ones for dates, arrays and
 * objects build on the required ones. Type mismatches end in fail(), which chooses the wording.
 */
#include "core/utils/json_fields.h"

#include "core/utils/failures.h"
#include "core/utils/iso_date_time.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr double kLargestExactInteger = 9007199254740991.0; // 2^53 − 1

} // namespace

// Only a reference to `json` is kept, so the object must outlive this reader; a temporary must not
// be passed to a reader that is stored.
JsonFields::JsonFields(const QJsonObject &json, QString recordName)
    : m_json(json)
    , m_recordName(std::move(recordName))
{
}

JsonFields::JsonFields(const QJsonObject &json, Wording wording)
    : m_json(json)
    , m_wording(wording)
{
}

// Does not return on either path, and the getters rely on that: they go on to use the value right
// after the call without a branch of their own.
void JsonFields::fail(const QString &key, const QString &expected) const
{
    if (m_wording)
        throw FormatFailure(m_wording(key, expected));
    throw FormatFailure(
        m_recordName + u" kaydında \""_s + key + u"\" "_s + expected + u" olmalı"_s);
}

// QJsonObject::value gives Undefined for a missing key; turning null into the same value leaves
// the optional getters a single case to test.
QJsonValue JsonFields::present(const QString &key) const
{
    const QJsonValue value = m_json.value(key);
    return value.isNull() ? QJsonValue(QJsonValue::Undefined) : value;
}

bool JsonFields::has(const QString &key) const
{
    return !present(key).isUndefined();
}

QString JsonFields::requiredText(const QString &key) const
{
    // Needs no present(): null and undefined both fail isString() and end in the same message as a
    // wrong type.
    const QJsonValue value = m_json.value(key);
    if (!value.isString())
        fail(key, u"metin"_s);
    return value.toString();
}

QString JsonFields::optionalText(const QString &key) const
{
    return nullableText(key).value_or(QString());
}

std::optional<QString> JsonFields::nullableText(const QString &key) const
{
    const QJsonValue value = present(key);
    if (value.isUndefined())
        return std::nullopt;
    if (!value.isString())
        fail(key, u"metin"_s);
    return value.toString();
}

bool JsonFields::requiredTruth(const QString &key) const
{
    const QJsonValue value = m_json.value(key);
    if (!value.isBool())
        fail(key, u"doğru/yanlış değeri"_s);
    return value.toBool();
}

bool JsonFields::optionalTruth(const QString &key, bool fallback) const
{
    const QJsonValue value = present(key);
    if (value.isUndefined())
        return fallback;
    if (!value.isBool())
        fail(key, u"doğru/yanlış değeri"_s);
    return value.toBool();
}

bool JsonFields::exactlyTrue(const QString &key) const
{
    // Compares type and value at once, so "true" as text or the number 1 gives false and nothing
    // is thrown.
    return m_json.value(key) == QJsonValue(true);
}

double JsonFields::requiredNumber(const QString &key) const
{
    // A wrong type has already thrown inside optionalNumber(), so an empty result here means
    // absent or null.
    const std::optional<double> number = optionalNumber(key);
    if (!number)
        fail(key, u"sayı"_s);
    return *number;
}

std::optional<double> JsonFields::optionalNumber(const QString &key) const
{
    const QJsonValue value = present(key);
    if (value.isUndefined())
        return std::nullopt;
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        fail(key, u"sayı"_s);
    return value.toDouble();
}

qint64 JsonFields::requiredInteger(const QString &key) const
{
    const std::optional<qint64> number = optionalInteger(key);
    if (!number)
        fail(key, u"tam sayı"_s);
    return *number;
}

std::optional<qint64> JsonFields::optionalInteger(const QString &key) const
{
    const QJsonValue value = present(key);
    if (value.isUndefined())
        return std::nullopt;
    const double number = value.toDouble();
    if (!value.isDouble() || !std::isfinite(number) || std::trunc(number) != number
        || std::fabs(number) > kLargestExactInteger)
        fail(key, u"tam sayı"_s);
    return qint64(number);
}

QDateTime JsonFields::requiredDate(const QString &key) const
{
    const QString text = requiredText(key);
    const std::optional<QDateTime> parsed = parseIsoDateTime(text);
    if (!parsed && m_wording)
        fail(key, u"ISO-8601 tarih"_s);
    if (!parsed)
        throw FormatFailure(
            m_recordName + u" kaydında \""_s + key + u"\" ISO-8601 tarih değil: "_s + text);
    return *parsed;
}

std::optional<QDateTime> JsonFields::optionalDate(const QString &key) const
{
    // Only absent or null gives nothing; an empty or malformed date text goes on to requiredDate()
    // and throws.
    if (!has(key))
        return std::nullopt;
    return requiredDate(key);
}

QJsonArray JsonFields::requiredArray(const QString &key) const
{
    const QJsonValue value = m_json.value(key);
    if (!value.isArray())
        fail(key, u"liste"_s);
    return value.toArray();
}

QJsonArray JsonFields::optionalArray(const QString &key) const
{
    // Absence has to be settled first, because requiredArray() throws for null and missing members
    // too.
    if (!has(key))
        return {};
    return requiredArray(key);
}

QJsonObject JsonFields::requiredObject(const QString &key) const
{
    const QJsonValue value = m_json.value(key);
    if (!value.isObject())
        fail(key, u"nesne"_s);
    return value.toObject();
}

std::optional<QJsonObject> JsonFields::optionalObject(const QString &key) const
{
    if (!has(key))
        return std::nullopt;
    return requiredObject(key);
}

// One element of another type, null included, throws for the whole list, so a caller never gets a
// shortened one. `key` serves only for the message; the array is passed in separately.
QList<QJsonObject> objectsOf(const JsonFields &fields, const QJsonArray &array, const QString &key)
{
    QList<QJsonObject> objects;
    objects.reserve(array.size());
    for (const QJsonValue &element : array) {
        if (!element.isObject())
            fields.fail(key, u"nesne listesi"_s);
        objects.append(element.toObject());
    }
    return objects;
}

} // namespace tavrino
