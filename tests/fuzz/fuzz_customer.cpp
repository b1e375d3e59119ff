// One customer answer, as a create, an update or a state change returns it.
#include "fuzz_support.h"

#include "core/utils/failures.h"
#include "features/customers/data/repositories/api_customer_repository.h"

using namespace Qt::StringLiterals;
using namespace tavrino;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::ScriptedServer server({ fuzz::bytesOf(data, size) });
    ApiCustomerRepository repository(u"c-1"_s, server.request());
    std::optional<Customer> customer;
    try {
        customer = fuzz::finishNow(repository.archive(u"cu-1"_s));
    } catch (const FormatFailure &) {
        return 0;
    }
    // What the client writes of a record reads back as the same record.
    const Customer again = Customer::fromJson(customer->toJson());
    fuzz::require(again == *customer, "record changes through its own JSON form");
    const QJsonObject body = customer->toWriteBody();
    fuzz::require(
        !body.contains(u"id") && !body.contains(u"customerCode") && !body.contains(u"createdAt"),
        "write body carries a server-owned member");
    fuzz::require(!customer->stateLabel().isEmpty(), "no state label");
    return 0;
}
