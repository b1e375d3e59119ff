#pragma once

#include "core/widgets/form_save_buttons.h"
#include "core/widgets/outside_click_dialog.h"
#include "features/teams/domain/models/team.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <functional>
#include <optional>

class QComboBox;
class QPlainTextEdit;

namespace tavrino {

class FormField;
class TeamController;

// Creates a team (without one) or edits the given one: name, department, description and, when
// editing, the leader among the team's active members. Builds a fresh record on "Kaydet" and
// hands it to `onSubmit`; closes when that succeeds, stays open with its input and a message bar
// when it fails. "Vazgeç" or a click outside closes it without saving (a save that runs then
// still completes in the controller).
//
// The leader drop-down shows what a save sends: a current leader who is not among the offered
// members stands as an extra entry, selected, instead of behind an empty selection.
//
// Object names: "teamFormDialog", "teamNameField", "teamDepartmentField",
// "teamDescriptionField", "teamLeaderField" (the inputs), "teamSaveButton", "teamCancelButton".
class TeamFormDialog : public OutsideClickDialog {
    Q_OBJECT

public:
    // Builds the task of saving a record; called once per save.
    using Submit = std::function<QCoro::Task<void>(Team)>;

    // Save functions through the controller: create or update, the answer dropped.
    static Submit creating(QPointer<TeamController> teams);
    static Submit updating(QPointer<TeamController> teams);

    TeamFormDialog(
        TeamController *teams, Submit onSubmit, std::optional<Team> team, QWidget *parent);

    bool isSaving() const { return m_saving; }
    // The leader a save sends now.
    const std::optional<QString> &chosenLeader() const { return m_leader; }

private:
    void fillLeaders();
    void save();
    Team buildTeam() const;
    QCoro::Task<void> runSave(Team team);
    void setSaving(bool saving);

    QPointer<TeamController> m_teams;
    Submit m_onSubmit;
    std::optional<Team> m_team;
    FormField *m_name = nullptr;
    FormField *m_department = nullptr;
    QPlainTextEdit *m_description = nullptr;
    QComboBox *m_leaderBox = nullptr;
    std::optional<QString> m_leader;
    FormSaveButtons m_buttons;
    bool m_saving = false;
};

} // namespace tavrino
