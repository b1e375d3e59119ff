#pragma once

#include "core/widgets/combo_entries.h"

#include <QString>

#include <optional>

namespace tavrino {

class AssetController;
class CustomerController;
class EmployeeController;
class SiteController;
class TeamController;

// A fee field as typed: `valid` is false for a text that is not a fee (not a number, negative,
// not finite, beyond the largest amount); a valid empty text is no fee.
struct FeeEntry {
    bool valid = true;
    std::optional<qint64> kurus;
    friend bool operator==(const FeeEntry &, const FeeEntry &) = default;
};

// Trimmed, "," read as "."; the lira amount times 100, rounded half away from zero.
FeeEntry parseFeeEntry(const QString &text);
// The field's text for a stored fee: lira with exactly two decimals and "." ("2.50"); empty
// for none.
QString feeFieldText(std::optional<qint64> kurus);

// What the form's pickers offer, each in its controller's order: active customers that are not
// archived; the chosen customer's active, unarchived sites; the chosen site's unarchived devices
// (inactive ones too); available, active, unarchived team leaders and technicians; open teams.
// Null controllers offer nothing.
ComboEntries offeredCustomers(const CustomerController *customers);
ComboEntries offeredSites(const SiteController *sites, const std::optional<QString> &customerId);
ComboEntries offeredAssets(const AssetController *assets, const std::optional<QString> &siteId);
ComboEntries offeredTechnicians(const EmployeeController *employees);
ComboEntries offeredTeams(const TeamController *teams);

} // namespace tavrino
