// The pages of a cursor-paged list: each answer one page ("items", "nextCursor"), the answers of
// one input separated by "\n---\n".
#include "fuzz_support.h"

#include "core/network/json_body.h"
#include "core/utils/cursor_paging.h"
#include "core/utils/failures.h"
#include "features/customers/data/repositories/api_customer_repository.h"

#include <QSet>

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

const QString kPath = u"companies/c-1/sites"_s;
const QString kFirst = u"companies/c-1/sites?includeArchived=true"_s;

// The cursor a later request carries, decoded as the server reads its query.
QString sentCursor(const QString &path)
{
    const QString prefix = kFirst + u"&cursor="_s;
    fuzz::require(path.startsWith(prefix), "a later request lost its parameters or cursor");
    QByteArray value = path.mid(prefix.size()).toLatin1();
    value.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(value));
}

void checkPaging(const QList<QByteArray> &pages)
{
    const fuzz::ScriptedServer server(pages);
    qsizetype consumed = 0;
    bool failed = false;
    try {
        fuzz::finishNow(forEachCursorPage(server.request(), kPath, { u"includeArchived=true"_s },
            [&consumed](const QJsonArray &items) {
                for (const QJsonValue &item : items)
                    fuzz::require(item.isObject(), "a page handed out an item that is no object");
                consumed += items.size();
            }));
    } catch (const Failure &) {
        failed = true;
    }

    const QStringList &paths = server.paths();
    fuzz::require(!paths.isEmpty() && paths.first() == kFirst, "first request carries a cursor");
    // Every request after the first carries the previous page's cursor; none is asked for twice.
    qsizetype expectedItems = 0;
    QSet<QString> seen;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        fuzz::require(!seen.contains(paths.at(i)), "the same page was requested twice");
        seen.insert(paths.at(i));
        if (i >= pages.size())
            break;
        JsonAnswer answer;
        try {
            answer = decodeJsonBody(pages.at(i));
        } catch (const FormatFailure &) {
            fuzz::require(failed && i == paths.size() - 1, "a broken page did not end the call");
            break;
        }
        const QJsonObject page = answer ? answer->toObject() : QJsonObject();
        expectedItems += page.value(u"items").toArray().size();
        if (i + 1 < paths.size()) {
            fuzz::require(sentCursor(paths.at(i + 1)) == page.value(u"nextCursor").toString(),
                "a request carries another cursor than the page gave");
        }
    }
    if (!failed) {
        fuzz::require(paths.size() <= pages.size(), "a finished call asked past the last answer");
        fuzz::require(consumed == expectedItems, "items were lost or repeated");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> pages = fuzz::splitAnswers(fuzz::bytesOf(data, size));
    checkPaging(pages);

    // The same pages as a customer list: every record decoded, or the whole load fails.
    const fuzz::ScriptedServer server(pages);
    ApiCustomerRepository repository(u"c-1"_s, server.request());
    try {
        const QList<Customer> customers = fuzz::finishWithEventLoop(repository.getAll());
        for (const Customer &customer : customers)
            fuzz::require(!customer.stateLabel().isEmpty(), "no state label");
    } catch (const Failure &) {
    }
    return 0;
}
