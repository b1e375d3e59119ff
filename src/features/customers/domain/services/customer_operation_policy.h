#pragma once

namespace tavrino {

class Customer;

// Whether a customer takes new sites, devices and work orders.
class CustomerOperationPolicy {
public:
    // Only while it is active and not archived.
    static bool canCreateOperations(const Customer &customer);
};

} // namespace tavrino
