#pragma once

#include <functional>

namespace tavrino {

class RowMenuButton;
class Team;

// What the entries of a team's action menu ("Ekip işlemleri") do.
struct TeamRowActions {
    std::function<void(const Team &)> details;
    std::function<void(const Team &)> edit;
    std::function<void(const Team &)> toggleActive;
    std::function<void(const Team &)> archive;
    std::function<void(const Team &)> restore;
    // True while a change of a team runs: the changing entries are then disabled, so that
    // nothing is sent twice.
    std::function<bool()> busy;
};

// "Detay", "Düzenle", then "Pasife al" or "Aktifleştir" and "Arşivle" for a team that is not
// archived, or "Arşivden geri yükle" for one that is. Each entry's object name is its text.
void fillTeamMenu(RowMenuButton *button, const Team &team, const TeamRowActions &actions);

} // namespace tavrino
