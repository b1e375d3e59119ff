/*
 * Builds, reads, writes and compares customer records. Each path that makes a record fills a fresh
 * Data block first and then puts it behind a pointer to const, so copies can share it without
 * locking or detaching. The texts sit in one packed buffer addressed by the Text enum, which ties
 * the constructor's order to the accessors in the header.
 */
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
{
    auto *data = new Data;
    // The order must match the Text enum, since accessors find a text by its position:
    // customerCode is second here because Code is 1. A swap would still compile and give wrong
    // fields.
    data->texts = PackedTexts { id, customerCode, name, contactPerson, phone, alternativePhone,
        email, taxOffice, taxNumber, billingAddress, notes };
    data->createdAt = std::move(createdAt);
    data->updatedAt = std::move(updatedAt);
    // Presence is kept as a flag beside a plain QDateTime, which stays default-constructed when
    // the customer is not archived; readers must check the flag first.
    data->isArchived = archivedAt.has_value();
    if (archivedAt)
        data->archivedAt = std::move(*archivedAt);
    data->customerType = customerType;
    data->isActive = isActive;
    d = QExplicitlySharedDataPointer<const Data>(data);
}

Customer Customer::fromJson(const QJsonObject &json)
{
    // Members are read one by one into locals, so a failure throws before a record exists, and the
    // first bad member in this order is the one reported.
    const JsonFields fields(json, u"Müşteri"_s);
    QString id = fields.requiredText(u"id"_s);
    QString code = fields.requiredText(u"customerCode"_s);
    // The text must be present, but an unknown one becomes `other` instead of failing.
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
    // A missing isActive counts as active.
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
    // Starts from the eleven members of the write body and adds the five that the server alone
    // sets, which makes sixteen. A member added to toWriteBody therefore appears here too.
    QJsonObject json = toWriteBody();
    json.insert(u"id"_s, id());
    json.insert(u"customerCode"_s, customerCode());
    json.insert(u"createdAt"_s, formatIsoDateTime(d->createdAt));
    json.insert(u"updatedAt"_s, formatIsoDateTime(d->updatedAt));
    // A default QJsonValue is JSON null, so the key stays in the object.
    json.insert(u"archivedAt"_s,
        d->isArchived ? QJsonValue(formatIsoDateTime(d->archivedAt)) : QJsonValue());
    return json;
}

QJsonObject Customer::toWriteBody() const
{
    QJsonObject body;
    body.insert(u"customerType"_s, customerTypeName(d->customerType));
    body.insert(u"name"_s, name());
    body.insert(u"contactPerson"_s, contactPerson());
    body.insert(u"phone"_s, phone());
    body.insert(u"alternativePhone"_s, alternativePhone());
    body.insert(u"email"_s, email());
    body.insert(u"taxOffice"_s, taxOffice());
    body.insert(u"taxNumber"_s, taxNumber());
    body.insert(u"billingAddress"_s, billingAddress());
    body.insert(u"notes"_s, notes());
    body.insert(u"isActive"_s, d->isActive);
    return body;
}

Customer Customer::copyWith(const CustomerEdits &edits) const
{
    // Only the edited texts are encoded again; the rest of the buffer is copied as it is.
    auto *data = new Data(*d);
    // An unset edit leaves its text alone, while one set to "" clears it. The id and code have no
    // entry here, and the type, state and dates come over with the copied block, so updatedAt
    // stays that of the source record.
    data->texts = d->texts.edited({ { Name, edits.name }, { ContactPerson, edits.contactPerson },
        { Phone, edits.phone }, { AlternativePhone, edits.alternativePhone },
        { Email, edits.email }, { TaxOffice, edits.taxOffice }, { TaxNumber, edits.taxNumber },
        { BillingAddress, edits.billingAddress }, { Notes, edits.notes } });
    return Customer(QExplicitlySharedDataPointer<const Data>(data));
}

QString Customer::stateLabel() const
{
    return recordStateLabel(isArchived(), d->isActive);
}

bool operator==(const Customer &a, const Customer &b)
{
    // Copies share one block, so this spares them the comparison of texts and dates.
    if (a.d == b.d)
        return true;
    const Customer::Data &x = *a.d;
    const Customer::Data &y = *b.d;
    // The dates count as well: two records with equal texts but different updatedAt are unequal.
    // archivedAt is compared only when both are archived, as it has no meaning otherwise.
    return x.texts == y.texts && x.customerType == y.customerType && x.isActive == y.isActive
        && x.createdAt == y.createdAt && x.updatedAt == y.updatedAt && x.isArchived == y.isArchived
        && (!x.isArchived || x.archivedAt == y.archivedAt);
}

} // namespace tavrino
