/*
 * Answers a Qt view's questions about the shown page of customers, one cell and one role at a
 * time. cellData finds the customer through rowAt and then picks text, colour, font or tool tip;
 * an empty QVariant leaves the view to its default. The Column enum numbers both the cells and the
 * header titles, so the two must change together.
 */
#include "features/customers/presentation/widgets/customer_table_model.h"

#include "core/theme/app_theme.h"
#include "core/widgets/plain_tool_tip.h"

#include <QFont>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// Used for contact and phone only; an empty code or name stays blank.
QString orDash(const QString &text)
{
    return text.isEmpty() ? u"—"_s : text;
}

} // namespace

CustomerTableModel::CustomerTableModel(QObject *parent)
    : PageTableModel(ColumnCount, parent)
{
}

QVariant CustomerTableModel::cellData(const QModelIndex &index, int role) const
{
    const Customer *customer = rowAt(index.row());
    if (!customer)
        return {};
    const int column = index.column();
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        switch (column) {
        case Code:
            return customer->customerCode();
        case Name:
            return customer->name();
        case Type:
            return customerTypeLabel(customer->customerType());
        case Contact:
            return orDash(customer->contactPerson());
        case Phone:
            return orDash(customer->phone());
        case State:
            // The state cell has no display text, only an accessible one, so assistive tools still
            // get the label.
            return role == Qt::AccessibleTextRole ? customer->stateLabel() : QVariant();
        default:
            return {};
        }
    }
    if (role == Qt::ForegroundRole) {
        if (column == Code || column == Name)
            return QColor::fromRgba(column == Code ? palette::teal : palette::navy);
        return QColor::fromRgba(palette::navy);
    }
    if (role == Qt::FontRole && (column == Code || column == Name)) {
        QFont font = AppTheme::light().baseFont();
        font.setWeight(QFont::DemiBold);
        return font;
    }
    if (role == Qt::ToolTipRole && column == Name)
        return plainToolTip(customer->name());
    return {};
}

QVariant CustomerTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const QStringList titles = { u"MÜŞTERİ KODU"_s, u"MÜŞTERİ ADI"_s, u"MÜŞTERİ TÜRÜ"_s,
        u"YETKİLİ KİŞİ"_s, u"TELEFON"_s, u"DURUM"_s, u"İŞLEMLER"_s };
    // value() returns an empty string for a section outside the list, where operator[] would
    // assert.
    return titles.value(section);
}

} // namespace tavrino
