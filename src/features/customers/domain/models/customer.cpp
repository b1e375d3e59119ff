#include "features/customers/domain/models/customer.h"

#include "core/utils/failures.h"

#include <QJsonValue>
#include <QRegularExpression>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

[[noreturn]] void wrongMember(const QString &key, const QString &expected)
{
    throw FormatFailure(u"Müşteri kaydında \""_s + key + u"\" "_s + expected + u" olmalı"_s);
}

QString requiredText(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (!value.isString())
        wrongMember(key, u"metin"_s);
    return value.toString();
}

QString optionalText(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isString())
        wrongMember(key, u"metin"_s);
    return value.toString();
}

bool optionalTruth(const QJsonObject &json, const QString &key, bool fallback)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return fallback;
    if (!value.isBool())
        wrongMember(key, u"doğru/yanlış değeri"_s);
    return value.toBool();
}

QDateTime dateFrom(const QString &key, const QString &text)
{
    const std::optional<QDateTime> parsed = parseIsoDateTime(text);
    if (!parsed)
        throw FormatFailure(u"Müşteri kaydında \""_s + key + u"\" ISO-8601 tarih değil: "_s + text);
    return *parsed;
}

QDateTime requiredDate(const QJsonObject &json, const QString &key)
{
    return dateFrom(key, requiredText(json, key));
}

std::optional<QDateTime> optionalDate(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        wrongMember(key, u"metin"_s);
    return dateFrom(key, value.toString());
}

} // namespace

std::optional<QDateTime> parseIsoDateTime(const QString &text)
{
    // Qt's ISO reader also takes a few loose forms (blanks, a trailing dot); hold it to the
    // shapes the server writes: a date, optionally a time with fractions and a zone.
    static const QRegularExpression shape(QRegularExpression::anchoredPattern(
        uR"(\d{4}-\d{2}-\d{2}([T ]\d{2}:\d{2}(:\d{2}([.,]\d+)?)?(Z|[+-]\d{2}(:?\d{2})?)?)?)"_s));
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    QDateTime value = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!value.isValid())
        return std::nullopt;
    if (value.timeSpec() != Qt::LocalTime)
        value = value.toUTC();
    return value;
}

QString formatIsoDateTime(const QDateTime &value)
{
    return value.toString(Qt::ISODateWithMs);
}

Customer::Customer(QString id, QString customerCode, CustomerType customerType, QString name,
    QString contactPerson, QString phone, QString alternativePhone, QString email,
    QString taxOffice, QString taxNumber, QString billingAddress, QString notes, bool isActive,
    QDateTime createdAt, QDateTime updatedAt, std::optional<QDateTime> archivedAt)
    : d(std::make_shared<const Data>(Data { std::move(id), std::move(customerCode), customerType,
        std::move(name), std::move(contactPerson), std::move(phone), std::move(alternativePhone),
        std::move(email), std::move(taxOffice), std::move(taxNumber), std::move(billingAddress),
        std::move(notes), isActive, std::move(createdAt), std::move(updatedAt),
        std::move(archivedAt) }))
{
}

Customer Customer::fromJson(const QJsonObject &json)
{
    QString id = requiredText(json, u"id"_s);
    QString code = requiredText(json, u"customerCode"_s);
    const CustomerType type = customerTypeFromJson(requiredText(json, u"customerType"_s));
    QString name = requiredText(json, u"name"_s);
    QString contactPerson = optionalText(json, u"contactPerson"_s);
    QString phone = optionalText(json, u"phone"_s);
    QString alternativePhone = optionalText(json, u"alternativePhone"_s);
    QString email = optionalText(json, u"email"_s);
    QString taxOffice = optionalText(json, u"taxOffice"_s);
    QString taxNumber = optionalText(json, u"taxNumber"_s);
    QString billingAddress = optionalText(json, u"billingAddress"_s);
    QString notes = optionalText(json, u"notes"_s);
    const bool isActive = optionalTruth(json, u"isActive"_s, true);
    QDateTime createdAt = requiredDate(json, u"createdAt"_s);
    QDateTime updatedAt = requiredDate(json, u"updatedAt"_s);
    std::optional<QDateTime> archivedAt = optionalDate(json, u"archivedAt"_s);
    return Customer(std::move(id), std::move(code), type, std::move(name), std::move(contactPerson),
        std::move(phone), std::move(alternativePhone), std::move(email), std::move(taxOffice),
        std::move(taxNumber), std::move(billingAddress), std::move(notes), isActive,
        std::move(createdAt), std::move(updatedAt), std::move(archivedAt));
}

QJsonObject Customer::toJson() const
{
    QJsonObject json = toWriteBody();
    json.insert(u"id"_s, d->id);
    json.insert(u"customerCode"_s, d->customerCode);
    json.insert(u"createdAt"_s, formatIsoDateTime(d->createdAt));
    json.insert(u"updatedAt"_s, formatIsoDateTime(d->updatedAt));
    json.insert(u"archivedAt"_s,
        d->archivedAt ? QJsonValue(formatIsoDateTime(*d->archivedAt)) : QJsonValue());
    return json;
}

QJsonObject Customer::toWriteBody() const
{
    QJsonObject body;
    body.insert(u"customerType"_s, customerTypeName(d->customerType));
    body.insert(u"name"_s, d->name);
    body.insert(u"contactPerson"_s, d->contactPerson);
    body.insert(u"phone"_s, d->phone);
    body.insert(u"alternativePhone"_s, d->alternativePhone);
    body.insert(u"email"_s, d->email);
    body.insert(u"taxOffice"_s, d->taxOffice);
    body.insert(u"taxNumber"_s, d->taxNumber);
    body.insert(u"billingAddress"_s, d->billingAddress);
    body.insert(u"notes"_s, d->notes);
    body.insert(u"isActive"_s, d->isActive);
    return body;
}

Customer Customer::copyWith(const CustomerEdits &edits) const
{
    Data data = *d;
    const auto take = [](QString &field, const std::optional<QString> &edit) {
        if (edit)
            field = *edit;
    };
    take(data.name, edits.name);
    take(data.contactPerson, edits.contactPerson);
    take(data.phone, edits.phone);
    take(data.alternativePhone, edits.alternativePhone);
    take(data.email, edits.email);
    take(data.taxOffice, edits.taxOffice);
    take(data.taxNumber, edits.taxNumber);
    take(data.billingAddress, edits.billingAddress);
    take(data.notes, edits.notes);
    return Customer(std::make_shared<const Data>(std::move(data)));
}

QString Customer::stateLabel() const
{
    if (isArchived())
        return u"Arşivlendi"_s;
    return d->isActive ? u"Aktif"_s : u"Pasif"_s;
}

bool operator==(const Customer &a, const Customer &b)
{
    if (a.d == b.d)
        return true;
    const Customer::Data &x = *a.d;
    const Customer::Data &y = *b.d;
    return x.id == y.id && x.customerCode == y.customerCode && x.customerType == y.customerType
        && x.name == y.name && x.contactPerson == y.contactPerson && x.phone == y.phone
        && x.alternativePhone == y.alternativePhone && x.email == y.email
        && x.taxOffice == y.taxOffice && x.taxNumber == y.taxNumber
        && x.billingAddress == y.billingAddress && x.notes == y.notes && x.isActive == y.isActive
        && x.createdAt == y.createdAt && x.updatedAt == y.updatedAt && x.archivedAt == y.archivedAt;
}

} // namespace tavrino
