/*
 * Turns the sites held by the base model into text, colour and font for nine columns. Customer
 * names are not part of a site: they are asked for through the callback given at construction,
 * each time the cell's text is read. Badges and menus are not drawn from here; SiteTable puts
 * widgets into those cells.
 */
#include "features/sites/presentation/widgets/site_table_model.h"

#include "core/theme/app_theme.h"
#include "features/sites/presentation/widgets/site_row_actions.h"

#include <QFont>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

QString orDash(const QString &text)
{
    return text.isEmpty() ? u"—"_s : text;
}

} // namespace

// The callback is called without a test, so it must not be empty.
SiteTableModel::SiteTableModel(
    std::function<std::optional<QString>(const QString &)> customerName, QObject *parent)
    : PageTableModel(ColumnCount, parent)
    , m_customerName(std::move(customerName))
{
}

QVariant SiteTableModel::cellData(const QModelIndex &index, int role) const
{
    const CustomerSite *site = rowAt(index.row());
    if (!site)
        return {};
    const int column = index.column();
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        switch (column) {
        case Code:
            return site->siteCode();
        case Name:
            return site->name();
        case Customer:
            return m_customerName(site->customerId()).value_or(u"Müşteri bulunamadı"_s);
        case Type:
            return siteTypeLabel(site->siteType());
        case Location:
            return orDash(siteLocation(*site));
        case Contact:
            return orDash(site->contactPerson());
        case Phone:
            return orDash(site->phone());
        case State:
            // The badge widget shows the state, so display text would stand behind it; screen
            // readers still get the label.
            return role == Qt::DisplayRole ? QVariant() : QVariant(site->stateLabel());
        default:
            return {};
        }
    }
    if (role == Qt::ForegroundRole)
        return QColor::fromRgba(column == Code ? palette::teal : palette::navy);
    // Other columns return nothing here and keep the view's font.
    if (role == Qt::FontRole && (column == Code || column == Name)) {
        QFont font = AppTheme::light().baseFont();
        font.setWeight(column == Code ? QFont::Bold : QFont::DemiBold);
        return font;
    }
    return {};
}

QVariant SiteTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Same order as Column. value() gives an empty string for a section past the end, such as 9,
    // where indexing would be out of range.
    static const QStringList titles
        = { u"TESİS KODU"_s, u"TESİS ADI"_s, u"MÜŞTERİ"_s, u"TESİS TÜRÜ"_s, u"İL / İLÇE"_s,
              u"YETKİLİ KİŞİ"_s, u"TELEFON"_s, u"DURUM"_s, u"İŞLEMLER"_s };
    return titles.value(section);
}

} // namespace tavrino
