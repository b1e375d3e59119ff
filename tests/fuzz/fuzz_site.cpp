// Site answers: one record as a change returns it (the first answer), and the pages of the site
// list (every answer of the input, separated by "\n---\n").
#include "fuzz_support.h"

#include "core/utils/failures.h"
#include "features/sites/data/repositories/api_site_repository.h"

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

void checkRecord(const CustomerSite &site)
{
    // What the client writes of a record reads back as the same record.
    fuzz::require(
        CustomerSite::fromJson(site.toJson()) == site, "record changes through its own JSON form");
    const QJsonObject body = site.toWriteBody();
    fuzz::require(
        !body.contains(u"id") && !body.contains(u"siteCode") && !body.contains(u"createdAt"),
        "write body carries a server-owned member");
    fuzz::require(!site.stateLabel().isEmpty(), "no state label");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> answers = fuzz::splitAnswers(fuzz::bytesOf(data, size));
    {
        const fuzz::ScriptedServer server({ answers.first() });
        ApiSiteRepository repository(u"c-1"_s, server.request());
        try {
            checkRecord(fuzz::finishNow(repository.archive(u"s-1"_s)));
        } catch (const FormatFailure &) {
        }
    }
    const fuzz::ScriptedServer server(answers);
    ApiSiteRepository repository(u"c-1"_s, server.request());
    try {
        for (const CustomerSite &site : fuzz::finishWithEventLoop(repository.getAll()))
            checkRecord(site);
    } catch (const Failure &) {
    }
    return 0;
}
