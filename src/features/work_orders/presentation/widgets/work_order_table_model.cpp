/*
 * Answers what the view and its delegate ask about a work-order row. Ordinary columns give
 * finished texts by the display role, while two roles of its own feed the cells that the delegate
 * draws itself: the separate customer and site lines, and whether assignment is offered.
 */
#include "features/work_orders/presentation/widgets/work_order_table_model.h"

#include "core/theme/app_theme.h"
#include "core/utils/bidi_text.h"
#include "core/widgets/plain_tool_tip.h"
#include "features/work_orders/presentation/widgets/work_orders_texts.h"

#include <QFont>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// A missing name and an empty one read alike.
QString orDash(const std::optional<QString> &text)
{
    return text && !text->isEmpty() ? *text : u"—"_s;
}

} // namespace

WorkOrderTableModel::WorkOrderTableModel(QObject *parent)
    : PageTableModel(ColumnCount, parent)
{
}

QVariant WorkOrderTableModel::cellData(const QModelIndex &index, int role) const
{
    const WorkOrder *order = rowAt(index.row());
    // A row without an order gives an invalid QVariant for every role.
    if (!order)
        return {};
    const WorkOrderFields &f = order->fields();
    const int column = index.column();
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        switch (column) {
        case Code:
            return f.workOrderCode;
        case Title:
            return f.title;
        case CustomerSite:
            return orDash(f.customerName) + u'\n' + orDash(f.siteName);
        case TypePriority:
            return workOrderServiceTypeLabel(f.serviceType) + u" · "_s
                + workOrderPriorityLabel(f.priority);
        case Assignee:
            return tableAssigneeText(*order);
        case Planned:
            return shortLocalDateTime(f.plannedStartAt);
        case Status:
            return workOrderStatusLabel(f.status);
        case Actions:
            // The buttons are painted, not widgets, so assistive tools learn of them only through
            // this text; the display text stays empty.
            if (role == Qt::AccessibleTextRole)
                return offersAssignment(*order) ? u"Detay, Görevlendir"_s : u"Detay"_s;
            return {};
        default:
            return {};
        }
    }
    // Kept apart because the delegate draws and elides each line in its own font.
    if (role == LinesRole && column == CustomerSite)
        return QStringList { screenText(orDash(f.customerName)), screenText(orDash(f.siteName)) };
    if (role == OffersAssignRole)
        return offersAssignment(*order);
    if (role == Qt::ForegroundRole)
        return QColor::fromRgba(column == Code ? palette::teal : palette::navy);
    // The delegate's textAdvance reads this role too, so the bold columns are measured in bold.
    if (role == Qt::FontRole && (column == Code || column == Title)) {
        QFont font = AppTheme::light().baseFont();
        font.setWeight(QFont::DemiBold);
        return font;
    }
    if (role == Qt::ToolTipRole && column == Title)
        return plainToolTip(f.title);
    return {};
}

QVariant WorkOrderTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const QStringList titles = { u"İŞ EMRİ NO"_s, u"BAŞLIK"_s, u"MÜŞTERİ / TESİS"_s,
        u"TÜR / ÖNCELİK"_s, u"GÖREVLİ"_s, u"PLANLANAN"_s, u"DURUM"_s, u"İŞLEMLER"_s };
    // The titles stand in the order of the Column enum; a section beyond them gets an empty text.
    return titles.value(section);
}

} // namespace tavrino
