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

SiteTableModel::SiteTableModel(
    std::function<std::optional<QString>(const QString &)> customerName, QObject *parent)
    : QAbstractTableModel(parent)
    , m_customerName(std::move(customerName))
{
}

void SiteTableModel::setSites(const QList<CustomerSite> &sites)
{
    const int before = int(m_sites.size());
    const int after = int(sites.size());
    if (after < before) {
        beginRemoveRows({}, after, before - 1);
        m_sites = sites;
        endRemoveRows();
    } else if (after > before) {
        beginInsertRows({}, before, after - 1);
        m_sites = sites;
        endInsertRows();
    } else {
        m_sites = sites;
    }
    if (after > 0)
        Q_EMIT dataChanged(index(0, 0), index(after - 1, ColumnCount - 1));
}

const CustomerSite *SiteTableModel::siteAt(int row) const
{
    return row >= 0 && row < m_sites.size() ? &m_sites[row] : nullptr;
}

int SiteTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_sites.size());
}

int SiteTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SiteTableModel::data(const QModelIndex &index, int role) const
{
    const CustomerSite *site = siteAt(index.row());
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
            return role == Qt::DisplayRole ? QVariant() : QVariant(site->stateLabel());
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
    return {};
}

QVariant SiteTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const QStringList titles
        = { u"TESİS KODU"_s, u"TESİS ADI"_s, u"MÜŞTERİ"_s, u"TESİS TÜRÜ"_s, u"İL / İLÇE"_s,
              u"YETKİLİ KİŞİ"_s, u"TELEFON"_s, u"DURUM"_s, u"İŞLEMLER"_s };
    return titles.value(section);
}

} // namespace tavrino
