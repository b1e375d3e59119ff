/*
 * Decides from the record's two state flags; an archived customer is refused even if still flagged
 * active.
 */
#include "features/customers/domain/services/customer_operation_policy.h"

#include "features/customers/domain/models/customer.h"

namespace tavrino {

bool CustomerOperationPolicy::canCreateOperations(const Customer &customer)
{
    return customer.isActive() && !customer.isArchived();
}

} // namespace tavrino
