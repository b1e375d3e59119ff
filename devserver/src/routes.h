#pragma once

namespace devserver {

class DevServer;

// Each area's endpoints and demo data; DevServer's constructor installs them all.
void installAuthRoutes(DevServer &server);
void installSettingsRoutes(DevServer &server);
void installCustomerRoutes(DevServer &server);
void installSiteRoutes(DevServer &server);
void installAssetRoutes(DevServer &server);
void installEmployeeRoutes(DevServer &server);
void installTeamRoutes(DevServer &server);
void installWorkOrderRoutes(DevServer &server);

} // namespace devserver
