#include "features/employees/presentation/widgets/staff_teams_tab.h"

#include "core/navigation/page_context.h"
#include "core/theme/app_theme.h"
#include "core/widgets/text_label.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavrino {

QWidget *buildTeamsTab(TeamController *, EmployeeController *, const PageContext &, QWidget *parent)
{
    auto *pane = new QWidget(parent);
    pane->setObjectName(u"teamsTabPlaceholder"_s);
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(16, 32, 16, 32);
    auto *text = wrappedTextLabel(u"— API entegrasyonu bekleniyor."_s, TextStyle::BodyMedium, pane);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    return pane;
}

void openNewTeamForm(QWidget *, TeamController *)
{
}

} // namespace tavrino
