#include "features/customers/domain/models/customer.h"

#include "core/utils/iso_date_time.h"
#include "core/utils/json_fields.h"
#include "core/utils/record_edits.h"

using namespace Qt::StringLiterals;

namespace tavrino {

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
    const JsonFields fields(json, u"Müşteri"_s);
    QString id = fields.requiredText(u"id"_s);
    QString code = fields.requiredText(u"customerCode"_s);
    const CustomerType type = customerTypeFromJson(fields.requiredText(u"customerType"_s));
    QString name = fields.requiredText(u"name"_s);
    QString contactPerson = fields.optionalText(u"contactPerson"_s);
    QString phone = fields.optionalText(u"phone"_s);
    QString alternativePhone = fields.optionalText(u"alternativePhone"_s);
    QString email = fields.optionalText(u"email"_s);
    QString taxOffice = fields.optionalText(u"taxOffice"_s);
    QString taxNumber = fields.optionalText(u"taxNumber"_s);
    QString billingAddress = fields.optionalText(u"billingAddress"_s);
    QString notes = fields.optionalText(u"notes"_s);
    const bool isActive = fields.optionalTruth(u"isActive"_s, true);
    QDateTime createdAt = fields.requiredDate(u"createdAt"_s);
    QDateTime updatedAt = fields.requiredDate(u"updatedAt"_s);
    std::optional<QDateTime> archivedAt = fields.optionalDate(u"archivedAt"_s);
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
    takeEdit(data.name, edits.name);
    takeEdit(data.contactPerson, edits.contactPerson);
    takeEdit(data.phone, edits.phone);
    takeEdit(data.alternativePhone, edits.alternativePhone);
    takeEdit(data.email, edits.email);
    takeEdit(data.taxOffice, edits.taxOffice);
    takeEdit(data.taxNumber, edits.taxNumber);
    takeEdit(data.billingAddress, edits.billingAddress);
    takeEdit(data.notes, edits.notes);
    return Customer(std::make_shared<const Data>(std::move(data)));
}

QString Customer::stateLabel() const
{
    return recordStateLabel(isArchived(), d->isActive);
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
