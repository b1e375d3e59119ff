#include "dev_server.h"
#include "routes.h"

namespace devserver {

void installCustomerRoutes(DevServer &)
{
}

} // namespace devserver
