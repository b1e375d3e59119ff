/*
 * Serves one page of devices to the table view, with text, colours, fonts and tooltips chosen by
 * column and role. The Column enum ties the parts together: the sort mapping, the cell texts and
 * the header titles must all follow its order. The status cell has no display text because the
 * table puts a badge there.
 */
#include "features/assets/presentation/widgets/asset_table_model.h"

#include "core/theme/app_theme.h"
#include "core/widgets/plain_tool_tip.h"
#include "features/assets/application/asset_list_options.h"
#include "features/assets/presentation/widgets/asset_row_actions.h"

#include <QFont>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

QString orDash(const QString &text)
{
    return text.isEmpty() ? u"—"_s : text;
}

} // namespace

AssetTableModel::AssetTableModel(QObject *parent)
    : PageTableModel(ColumnCount, parent)
{
}

// The result is an int so that -1 can stand beside the enum's values. Brand and model share one
// column, which sorts by the brand field.
int AssetTableModel::sortFieldOf(int column)
{
    switch (column) {
    case Code:
        return int(AssetSortField::code);
    case Name:
        return int(AssetSortField::name);
    case Category:
        return int(AssetSortField::category);
    case BrandModel:
        return int(AssetSortField::brand);
    case Customer:
        return int(AssetSortField::customer);
    case Site:
        return int(AssetSortField::site);
    case Status:
        return int(AssetSortField::status);
    default:
        return -1;
    }
}

// Inverts sortFieldOf() by trying the columns in turn, so the mapping is written down once.
// Expects the value of a real sort field; -1 comes back when no column sorts by it.
int AssetTableModel::columnOf(int sortField)
{
    for (int column = 0; column < ColumnCount; ++column) {
        if (sortFieldOf(column) == sortField)
            return column;
    }
    return -1;
}

QVariant AssetTableModel::cellData(const QModelIndex &index, int role) const
{
    // A row without a device yields an empty value for every role.
    const AssetRow *row = rowAt(index.row());
    if (!row)
        return {};
    const Asset &asset = row->asset;
    const int column = index.column();
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        switch (column) {
        case Code:
            return asset.assetCode();
        case Name:
            return asset.name();
        case Category:
            return asset.category().label;
        case BrandModel:
            return orDash(brandAndModel(asset));
        case Customer:
            return orDash(row->customerName);
        case Site:
            return orDash(row->siteName);
        case Location:
            return orDash(asset.physicalLocation());
        case IpAddress:
            return orDash(asset.ipAddress());
        case Status:
            // The badge shows the state to the eye; the text is given only to assistive
            // technology, and display text here would be painted beneath the badge.
            return role == Qt::AccessibleTextRole ? assetStateText(asset) : QVariant();
        default:
            return {};
        }
    }
    if (role == Qt::ForegroundRole)
        return QColor::fromRgba(column == Code ? palette::teal : palette::navy);
    if (role == Qt::FontRole && (column == Code || column == Name)) {
        QFont font = AppTheme::light().baseFont();
        font.setWeight(column == Code ? QFont::Bold : QFont::DemiBold);
        return font;
    }
    // Name and location can be cut in their cells, so their full text is offered as a tooltip. It
    // uses the bare value, so an empty location gets no tooltip although its cell shows a dash.
    if (role == Qt::ToolTipRole && (column == Name || column == Location)) {
        const QString text = column == Name ? asset.name() : asset.physicalLocation();
        return text.isEmpty() ? QVariant() : QVariant(plainToolTip(text));
    }
    return {};
}

QVariant AssetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // The first two keep the plain capital I of the system's own headers.
    static const QStringList titles
        = { u"CIHAZ KODU"_s, u"CIHAZ ADI"_s, u"KATEGORİ"_s, u"MARKA / MODEL"_s, u"MÜŞTERİ"_s,
              u"TESİS"_s, u"FİZİKSEL KONUM"_s, u"IP ADRESİ"_s, u"DURUM"_s, u"İŞLEMLER"_s };
    // value() returns an empty string for a section beyond the list, where operator[] would be out
    // of range.
    return titles.value(section);
}

} // namespace tavrino
