/*
 * Answers the table's questions about each team's cells by role. Code, name and status come from
 * the team record itself; the leader and the counts are looked up in the controller on every
 * request, so nothing is cached here. Once the controller is gone all cells are empty.
 */
#include "features/teams/presentation/widgets/team_table_model.h"

#include "core/theme/app_theme.h"
#include "core/widgets/plain_tool_tip.h"
#include "features/teams/application/team_controller.h"
#include "features/teams/presentation/widgets/team_status.h"

#include <QFont>

using namespace Qt::StringLiterals;

namespace tavrino {

TeamTableModel::TeamTableModel(TeamController *teams, QObject *parent)
    : PageTableModel(ColumnCount, parent)
    , m_teams(teams)
{
}

QVariant TeamTableModel::cellData(const QModelIndex &index, int role) const
{
    const Team *team = rowAt(index.row());
    if (!team || !m_teams)
        return {};
    const int column = index.column();
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        switch (column) {
        case Code:
            return team->teamCode();
        case Name:
            return team->name();
        case Leader: {
            const std::optional<Employee> leader = m_teams->employeeFor(team->leaderEmployeeId());
            return leader ? leader->fullName() : u"—"_s;
        }
        case Members:
            return QString::number(m_teams->membersFor(team->id()).size());
        case Available:
            return QString::number(m_teams->availableMemberCount(team->id()));
        case Status:
            // The visible cell has no text because the table puts a chip there; assistive tools
            // still get the label.
            return role == Qt::AccessibleTextRole ? teamStatusLabel(*team) : QVariant();
        // The actions column has no text, only the row's menu button.
        default:
            return {};
        }
    }
    if (role == Qt::ForegroundRole) {
        if (column == Code)
            return QColor::fromRgba(palette::teal);
        return QColor::fromRgba(palette::navy);
    }
    if (role == Qt::FontRole && (column == Code || column == Name)) {
        QFont font = AppTheme::light().baseFont();
        font.setWeight(QFont::DemiBold);
        return font;
    }
    if (role == Qt::ToolTipRole && column == Name)
        return plainToolTip(team->name());
    return {};
}

QVariant TeamTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // In the order of the Column enum; a change to one needs the same change in the other.
    static const QStringList titles = { u"EKİP KODU"_s, u"EKİP ADI"_s, u"EKİP LİDERİ"_s,
        u"ÜYE SAYISI"_s, u"MÜSAİT ÜYE"_s, u"DURUM"_s, u"İŞLEMLER"_s };
    // value() gives an empty string for a section outside the list instead of failing.
    return titles.value(section);
}

} // namespace tavrino
