/*
 * Decodes the records that hang off a work order, such as priced lines, payments, photos and
 * signatures, and the dashboard figures, and supplies the Turkish labels for their codes. Each
 * fromJson wraps its object in a JsonFields carrying a Turkish record name, reads key by key and
 * replaces most missing values with a default; summaries decode their rows through the shared
 * records helper. Codes are stored as the server sent them and turned into labels only on request,
 * by lookup in the lists at the end. Sums are copied from the JSON and not recomputed from the
 * rows.
 */
#include "features/work_orders/domain/models/work_order_details.h"

#include "core/utils/json_fields.h"
#include "core/utils/json_whole_numbers.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// A linear scan that returns the first match, which is enough for lists of a few entries. The
// label is returned by value, so callers may pass a temporary list. For example "cash" in the
// payment methods gives "Nakit", while a code without an entry comes back unchanged.
QString labelIn(const QList<std::pair<QString, QString>> &map, const QString &code)
{
    for (const auto &[key, label] : map) {
        if (key == code)
            return label;
    }
    return code;
}

// Gives a time in every case where the key is absent, null or holds text that does not parse. Two
// decodings of the same JSON can therefore differ in this value, so it is no basis for comparing
// records.
IsoTimestamp timestampOrNow(const JsonFields &fields, const QString &key)
{
    if (const std::optional<QString> text = fields.nullableText(key)) {
        if (std::optional<IsoTimestamp> read = IsoTimestamp::parse(*text))
            return *read;
    }
    return IsoTimestamp::fromDateTime(QDateTime::currentDateTime());
}

// Rows keep the server's order, and an absent array gives an empty list. A row whose fromJson
// fails ends the read of the whole summary.
template <typename R> QList<R> records(const JsonFields &fields, const QString &key)
{
    QList<R> list;
    for (const QJsonObject &element : objectsOf(fields, fields.optionalArray(key), key))
        list.append(R::fromJson(element));
    return list;
}

} // namespace

WorkOrderItemEntry WorkOrderItemEntry::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json, u"İş emri kalemi"_s);
    WorkOrderItemEntry entry;
    entry.id = fields.optionalText(u"id"_s);
    // Only a missing or null type becomes "material"; an unknown code is kept and later shows as
    // itself.
    entry.itemType = fields.nullableText(u"itemType"_s).value_or(u"material"_s);
    entry.description = fields.optionalText(u"description"_s);
    entry.unit = fields.nullableText(u"unit"_s).value_or(u"adet"_s);
    // The defaults describe one unit at 20 % VAT: 1000 thousandths is 1, and 2000 basis points is
    // 20 %. They equal the member initialisers in the struct, so change both together.
    entry.quantityScaled = wholeNumberOr(fields, u"quantityScaled"_s, 1000);
    entry.unitPriceKurus = wholeNumberOr(fields, u"unitPriceKurus"_s, 0);
    entry.vatRateBps = wholeNumberOr(fields, u"vatRateBps"_s, 2000);
    // Subtotal and VAT of the line are checked to be whole numbers when present, then dropped;
    // only the line total is kept.
    optionalWholeNumber(fields, u"lineSubtotalKurus"_s);
    optionalWholeNumber(fields, u"lineVatKurus"_s);
    entry.lineTotalKurus = wholeNumberOr(fields, u"lineTotalKurus"_s, 0);
    return entry;
}

WorkOrderItemsSummary WorkOrderItemsSummary::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json, u"İş emri kalemleri"_s);
    WorkOrderItemsSummary summary;
    summary.items = records<WorkOrderItemEntry>(fields, u"items"_s);
    // Taken as sent, so these sums need not match the rows just read if the server leaves a key
    // out: a missing sum is 0 even with lines present.
    summary.subtotalKurus = wholeNumberOr(fields, u"subtotalKurus"_s, 0);
    summary.vatKurus = wholeNumberOr(fields, u"vatKurus"_s, 0);
    summary.totalKurus = wholeNumberOr(fields, u"totalKurus"_s, 0);
    return summary;
}

WorkOrderPaymentEntry WorkOrderPaymentEntry::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json, u"Ödeme"_s);
    WorkOrderPaymentEntry entry;
    entry.id = fields.optionalText(u"id"_s);
    entry.amountKurus = wholeNumberOr(fields, u"amountKurus"_s, 0);
    entry.paymentMethod = fields.nullableText(u"paymentMethod"_s).value_or(u"cash"_s);
    // The payment time is a plain member without an empty state, hence the fallback to the current
    // time.
    entry.paidAt = timestampOrNow(fields, u"paidAt"_s);
    entry.referenceNo = fields.optionalText(u"referenceNo"_s);
    entry.note = fields.optionalText(u"note"_s);
    entry.recordedByEmail = fields.optionalText(u"recordedByEmail"_s);
    // timestampOrNow would not do here: isVoided() asks whether this member has a value, so a
    // fallback to the current time would show every ordinary payment as voided.
    entry.voidedAt = lenientTimestamp(fields, u"voidedAt"_s);
    entry.voidReason = fields.optionalText(u"voidReason"_s);
    return entry;
}

QString WorkOrderPaymentEntry::methodLabel() const
{
    return labelIn(paymentMethodLabels(), paymentMethod);
}

WorkOrderPaymentsSummary WorkOrderPaymentsSummary::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json, u"Ödemeler"_s);
    WorkOrderPaymentsSummary summary;
    // The status is the server's word and is not derived from the collected and remaining amounts,
    // so a missing one reads as "unpaid" whatever they hold.
    summary.paymentStatus = fields.nullableText(u"paymentStatus"_s).value_or(u"unpaid"_s);
    // Checked for its type but not kept.
    optionalWholeNumber(fields, u"totalFeeKurus"_s);
    summary.collectedKurus = wholeNumberOr(fields, u"collectedKurus"_s, 0);
    summary.remainingKurus = wholeNumberOr(fields, u"remainingKurus"_s, 0);
    summary.items = records<WorkOrderPaymentEntry>(fields, u"items"_s);
    return summary;
}

QString WorkOrderPaymentsSummary::statusLabel() const
{
    // Built once on the first call and reused, as the labels never change. A status outside the
    // four codes is returned as its code.
    static const QList<std::pair<QString, QString>> labels = {
        { u"unpaid"_s, u"Ödenmedi"_s },
        { u"partially_paid"_s, u"Kısmi Ödendi"_s },
        { u"paid"_s, u"Ödendi"_s },
        { u"waived"_s, u"Ücretsiz / Garanti"_s },
    };
    return labelIn(labels, paymentStatus);
}

WorkOrderPhotoEntry WorkOrderPhotoEntry::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json, u"Fotoğraf"_s);
    WorkOrderPhotoEntry entry;
    entry.id = fields.optionalText(u"id"_s);
    entry.category = fields.nullableText(u"category"_s).value_or(u"general"_s);
    entry.caption = fields.optionalText(u"caption"_s);
    // These three keys are only type-checked. "createdAt" is read as plain text, so its date
    // format is not looked at.
    fields.nullableText(u"mimeType"_s);
    optionalWholeNumber(fields, u"sizeBytes"_s);
    fields.nullableText(u"createdAt"_s);
    return entry;
}

QString WorkOrderPhotoEntry::categoryLabel() const
{
    return labelIn(photoCategoryLabels(), category);
}

WorkOrderSignatureEntry WorkOrderSignatureEntry::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json, u"İmza"_s);
    WorkOrderSignatureEntry entry;
    entry.id = fields.optionalText(u"id"_s);
    // Revision and order version both start at 1 when the server sends none, matching the member
    // defaults.
    entry.revision = wholeNumberOr(fields, u"revision"_s, 1);
    // A missing status counts as signed, so isSigned() is true for such a record; any code other
    // than "signed" makes it false.
    entry.status = fields.nullableText(u"status"_s).value_or(u"signed"_s);
    entry.signerName = fields.optionalText(u"signerName"_s);
    entry.refusalReason = fields.optionalText(u"refusalReason"_s);
    entry.workOrderVersionAtSign = wholeNumberOr(fields, u"workOrderVersionAtSign"_s, 1);
    entry.signedAt = timestampOrNow(fields, u"signedAt"_s);
    entry.isSuperseded = fields.optionalTruth(u"isSuperseded"_s, false);
    return entry;
}

EmployeeWorkloadItem EmployeeWorkloadItem::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json, u"Personel iş yükü"_s);
    EmployeeWorkloadItem item;
    // Required although it is not stored: a row without an employee id fails, and with it the
    // dashboard read that contains it.
    fields.requiredText(u"employeeId"_s);
    item.employeeCode = fields.requiredText(u"employeeCode"_s);
    item.fullName = fields.requiredText(u"fullName"_s);
    fields.nullableText(u"availability"_s);
    item.activeCount = wholeNumberOr(fields, u"activeCount"_s, 0);
    item.inProgressCount = wholeNumberOr(fields, u"inProgressCount"_s, 0);
    item.completedCount = wholeNumberOr(fields, u"completedCount"_s, 0);
    return item;
}

// A missing counter reads as 0 and can't be told from a real zero.
WorkOrderDashboardStats WorkOrderDashboardStats::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json, u"Operasyon verileri"_s);
    WorkOrderDashboardStats stats;
    stats.todayCount = wholeNumberOr(fields, u"todayCount"_s, 0);
    stats.pendingCount = wholeNumberOr(fields, u"pendingCount"_s, 0);
    stats.inProgressCount = wholeNumberOr(fields, u"inProgressCount"_s, 0);
    stats.completedCount = wholeNumberOr(fields, u"completedCount"_s, 0);
    stats.overdueCount = wholeNumberOr(fields, u"overdueCount"_s, 0);
    stats.urgentCount = wholeNumberOr(fields, u"urgentCount"_s, 0);
    stats.totalActiveCount = wholeNumberOr(fields, u"totalActiveCount"_s, 0);
    stats.employeeWorkload = records<EmployeeWorkloadItem>(fields, u"employeeWorkload"_s);
    // These are full orders read by WorkOrder::fromJson with its stricter rules, so one order
    // lacking a required key such as "title" fails the whole dashboard.
    stats.recent = records<WorkOrder>(fields, u"recent"_s);
    return stats;
}

// Each call builds a new list, so a caller may change its copy freely. The first text of a pair is
// the code stored in the record and sent to the server, the second is for display only; translate
// the second, never the first.
QList<std::pair<QString, QString>> paymentMethodLabels()
{
    return { { u"cash"_s, u"Nakit"_s }, { u"bank_transfer"_s, u"Havale / EFT"_s },
        { u"credit_card"_s, u"Kredi Kartı"_s }, { u"check"_s, u"Çek"_s },
        { u"other"_s, u"Diğer"_s } };
}

// The codes are the ones CreateWorkOrderItemInput names for its type. "material" is also what a
// line without a type is read as.
QList<std::pair<QString, QString>> itemTypeLabels()
{
    return { { u"material"_s, u"Malzeme"_s }, { u"labor"_s, u"İşçilik"_s },
        { u"other"_s, u"Diğer"_s } };
}

// "general" comes last here and is also the category given to a photo that has none.
QList<std::pair<QString, QString>> photoCategoryLabels()
{
    return { { u"before"_s, u"Servis Öncesi"_s }, { u"after"_s, u"Servis Sonrası"_s },
        { u"faulty_asset"_s, u"Arızalı Cihaz"_s }, { u"material"_s, u"Malzeme"_s },
        { u"general"_s, u"Genel"_s } };
}

// A free function, so a bare code can be labelled without a decoded line at hand.
QString itemTypeLabel(const QString &code)
{
    return labelIn(itemTypeLabels(), code);
}

// The numbers are basis points, a hundredth of a percent each, so 10 % is 10 × 100 = 1000. They
// have the same scale as vatRateBps and can be stored there without conversion.
QList<std::pair<QString, qint64>> vatRateOptions()
{
    return { { u"%20"_s, 2000 }, { u"%10"_s, 1000 }, { u"%1"_s, 100 }, { u"%0"_s, 0 } };
}

} // namespace tavrino
