#pragma once

#include <QString>

namespace tavrino {

class StateBadge;
class Team;

// "Arşiv" for an archived team, else "Aktif" or "Pasif".
QString teamStatusLabel(const Team &team);
// The team's status chip: the label in its state's colour.
void showTeamStatus(StateBadge *badge, const Team &team);

} // namespace tavrino
