#pragma once

#include "core/navigation/page_context.h"

#include <QPointer>
#include <QWidget>

namespace tavrino {

class EmployeeController;
class TeamController;

// The list of teams in the staff page's "Ekipler" tab: search, "Arşivlenenleri göster", then a
// spinner, the load failure with "Yeniden dene", a table (750 wide or more) or cards, or
// "Ekip bulunamadı.". Each team offers details, edit, activate/deactivate, archive and restore.
class TeamsPage : public QWidget {
    Q_OBJECT

public:
    TeamsPage(TeamController *teams, EmployeeController *employees, const PageContext &context,
        QWidget *parent = nullptr);
    ~TeamsPage() override;

private:
    QPointer<TeamController> m_teams;
    QPointer<EmployeeController> m_employees;
    PageContext m_context;
};

} // namespace tavrino
