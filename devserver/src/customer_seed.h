#pragma once

#include "customer_store.h"

namespace devserver {

// Turkish demo customers for the demo companies, plus `synthetic` generated ones for Anka
// (large-list checks). Deterministic: the same options give the same records.
void seedCustomers(CustomerStore &store, bool demoData, int synthetic);

} // namespace devserver
