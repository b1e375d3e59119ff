#pragma once

#include "core/navigation/page_context.h"
#include "features/teams/domain/models/team.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;

namespace tavrino {

class EmployeeController;
class ListStateStack;
class TeamController;
class TeamTable;

// The list of teams in the staff page's "Ekipler" tab: search, "Arşivlenenleri göster", then a
// spinner, the load failure with "Yeniden dene", a table (750 wide or more) or cards, or
// "Ekip bulunamadı.". Each team offers details, edit, activate/deactivate, archive and restore.
// Redraws in place whenever either controller changes.
//
// Object names: "teamSearchField", "teamShowArchivedChip", "teamListSpinner", "teamLoadError",
// "teamLoadErrorText", "teamRetryButton", "teamArchiveConfirmDialog" (with
// "teamArchiveConfirmButton", "teamArchiveCancelButton"), "teamFormDialog" and the table's names.
class TeamsPage : public QWidget {
    Q_OBJECT

public:
    TeamsPage(TeamController *teams, EmployeeController *employees, const PageContext &context,
        QWidget *parent = nullptr);
    ~TeamsPage() override;

    // The teams the list shows: in the controller's order, archived ones only when asked for,
    // and those whose code, name or department hold the search text. The text is trimmed and
    // lower-cased as it is (no folding of Turkish letters), unlike the staff search.
    static QList<Team> visibleTeams(
        const QList<Team> &teams, const QString &search, bool showArchived);

    void openDetails(const QString &teamId);
    void openEditForm(const Team &team);

private:
    void refresh();
    void runAction(std::function<QCoro::Task<void>()> action);
    QCoro::Task<void> runAndReport(std::function<QCoro::Task<void>()> action);
    QCoro::Task<void> confirmAndArchive(Team team);

    QPointer<TeamController> m_teams;
    QPointer<EmployeeController> m_employees;
    PageContext m_context;
    QLineEdit *m_search = nullptr;
    QPushButton *m_showArchived = nullptr;
    ListStateStack *m_state = nullptr;
    TeamTable *m_table = nullptr;
    bool m_running = false;
};

} // namespace tavrino
