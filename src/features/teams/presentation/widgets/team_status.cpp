/*
 * Turns a team's state into a label and a colour for its chip. Both test the archived flag first,
 * so an archived team that is still active reads "Arşiv" in violet.
 */
#include "features/teams/presentation/widgets/team_status.h"

#include "core/theme/app_theme.h"
#include "core/widgets/state_badge.h"
#include "features/teams/domain/models/team.h"

using namespace Qt::StringLiterals;

namespace tavrino {

QString teamStatusLabel(const Team &team)
{
    if (team.isArchived())
        return u"Arşiv"_s;
    return team.isActive() ? u"Aktif"_s : u"Pasif"_s;
}

void showTeamStatus(StateBadge *badge, const Team &team)
{
    static const QColor green(0x2E, 0x7D, 0x32);
    static const QColor violet(0x6A, 0x1B, 0x9A);
    const QColor colour = team.isArchived() ? violet
        : team.isActive()                   ? green
                                            : QColor::fromRgba(palette::grey);
    badge->setState(teamStatusLabel(team), colour);
    // Gives assistive tools the same text as the chip.
    badge->setAccessibleName(teamStatusLabel(team));
}

} // namespace tavrino
