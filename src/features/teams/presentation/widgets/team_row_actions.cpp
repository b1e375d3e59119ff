/*
 * Rebuilds a team's action menu from its current state: viewing and editing are offered for every
 * team, the rest depends on whether it is archived or active.
 */
#include "features/teams/presentation/widgets/team_row_actions.h"

#include "core/widgets/row_menu_button.h"
#include "features/teams/domain/models/team.h"

#include <QAction>

using namespace Qt::StringLiterals;

namespace tavrino {

void fillTeamMenu(RowMenuButton *button, const Team &team, const TeamRowActions &actions)
{
    button->clear();
    // Asked once per fill, so the menu has to be refilled to follow a change. Without a busy
    // function nothing counts as busy.
    const bool busy = actions.busy && actions.busy();
    const auto entry = [&](const QString &text, const QString &icon,
                           const std::function<void(const Team &)> &action, bool enabled) {
        // The handler owns copies of the callback and the team, so it doesn't depend on the
        // caller's references after this function returns.
        QAction *added = button->addAction(
            text, icon,
            [action, team] {
                if (action)
                    action(team);
            },
            enabled);
        added->setObjectName(text);
    };
    entry(u"Detay"_s, u"visibility"_s, actions.details, true);
    entry(u"Düzenle"_s, u"edit"_s, actions.edit, true);
    if (team.isArchived()) {
        entry(u"Arşivden geri yükle"_s, u"restore"_s, actions.restore, !busy);
        return;
    }
    if (team.isActive())
        entry(u"Pasife al"_s, u"toggle_off"_s, actions.toggleActive, !busy);
    else
        entry(u"Aktifleştir"_s, u"toggle_on"_s, actions.toggleActive, !busy);
    entry(u"Arşivle"_s, u"archive"_s, actions.archive, !busy);
}

} // namespace tavrino
