#include "dev_server.h"
#include "routes.h"

namespace devserver {

void installSettingsRoutes(DevServer &)
{
}

} // namespace devserver
