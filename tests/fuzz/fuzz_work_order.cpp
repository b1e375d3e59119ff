// Work-order answers: one order, its lines, payments, photos and signatures, the dashboard
// figures and a list page, all read from the same answer; the same bytes as typed text for the
// time stamp and amount readers.
#include "fuzz_support.h"

#include "core/utils/failures.h"
#include "core/utils/iso_timestamp.h"
#include "core/utils/money.h"
#include "features/work_orders/data/repositories/api_work_order_repository.h"

#include <QSet>

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

// Shared by the single order, the dashboard's recent orders and the list page, so all three
// readers are held to the same rules.
void checkOrder(const WorkOrder &order)
{
    const QStringList &ids = order->assetIds;
    // The set drops duplicates: ids a, b, a give a set of 2 against a list of 3 and fail.
    fuzz::require(
        QSet<QString>(ids.cbegin(), ids.cend()).size() == ids.size(), "repeated device ids kept");
    fuzz::require(order->createdAt.isValid(), "order without a creation time");
    if (order->plannedStartAt) {
        // Writes the stamp out and reads it back. Text that no longer parses fails just as a
        // changed value does.
        const std::optional<IsoTimestamp> again
            = IsoTimestamp::parse(order->plannedStartAt->toString());
        fuzz::require(again && *again == *order->plannedStartAt, "time stamp changes when written");
    }
    // The text is thrown away; the calls only put whatever amounts the answer held through the
    // formatter.
    formatFeeKurus(order->estimatedFeeKurus);
    formatFeeKurus(order->actualFeeKurus);
}

// Swallows the two failures a bad answer may cause, so the next read still runs on the same input.
// Any other exception goes through and ends the run.
template <typename T> void tolerate(T &&run)
{
    try {
        run();
    } catch (const FormatFailure &) {
    } catch (const StateFailure &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray answer = fuzz::bytesOf(data, size);
    // Seven copies, one for each repository call below; a new call needs another copy here.
    const fuzz::ScriptedServer server({ answer, answer, answer, answer, answer, answer, answer });
    ApiWorkOrderRepository repository(u"c-1"_s, server.request(), server.binaryRequest());
    tolerate([&] {
        // An empty optional is a valid result and is passed over without a check.
        if (const std::optional<WorkOrder> order = fuzz::finishNow(repository.getById(u"w-1"_s)))
            checkOrder(*order);
    });
    tolerate([&] {
        for (const WorkOrderItemEntry &line : fuzz::finishNow(repository.getItems(u"w-1"_s)).items)
            formatQuantityScaled(line.quantityScaled);
    });
    tolerate([&] {
        for (const WorkOrderPaymentEntry &payment :
            fuzz::finishNow(repository.getPayments(u"w-1"_s)).items)
            fuzz::require(payment.paidAt.isValid(), "payment without a time");
    });
    // Nothing is checked on the result; reading the photos without an unexpected exception is the
    // whole test.
    tolerate([&] { fuzz::finishNow(repository.getPhotos(u"w-1"_s)); });
    tolerate([&] {
        for (const WorkOrderSignatureEntry &signature :
            fuzz::finishNow(repository.getSignatures(u"w-1"_s)))
            fuzz::require(signature.signedAt.isValid(), "signature without a time");
    });
    tolerate([&] {
        for (const WorkOrder &order : fuzz::finishNow(repository.getDashboard()).recent)
            checkOrder(order);
    });
    tolerate([&] {
        for (const WorkOrder &order : fuzz::finishNow(repository.getAll(false)))
            checkOrder(order);
    });

    // Only the first 200 bytes count as typed text. The cut may fall inside a multi-byte
    // character, which fromUtf8 replaces instead of failing.
    const QString text = QString::fromUtf8(answer.left(200));
    if (const std::optional<IsoTimestamp> stamp = IsoTimestamp::parse(text)) {
        const std::optional<IsoTimestamp> again = IsoTimestamp::parse(stamp->toString());
        fuzz::require(again && *again == *stamp, "typed time stamp changes when written");
        // Compares two optionals, so a UTC form that cannot be parsed is empty and fails too.
        fuzz::require(IsoTimestamp::parse(stamp->toUtcString()) == stamp, "UTC form differs");
    }
    // Text that is no amount gives an empty optional and passes. The range is the same on both
    // sides of zero, so negative amounts are checked as well.
    if (const std::optional<qint64> kurus = parseAmountKurus(text))
        fuzz::require(*kurus >= -kLargestAmountKurus && *kurus <= kLargestAmountKurus,
            "amount beyond 2^53 - 1 kurus");
    // The bounds are in scaled units and start at 1, so a zero or negative quantity must be
    // refused by the parser.
    if (const std::optional<qint64> quantity = parseQuantityScaled(text))
        fuzz::require(*quantity >= 1 && *quantity <= 100000000, "quantity outside its range");
    return 0;
}
