#pragma once

#include "core/utils/bidi_text.h"

#include <QAbstractTableModel>
#include <QList>

namespace tavrino {

// The shown page of records, and nothing more, as table rows of `columnCount` columns. Rows that
// stay are changed in place (no reset), so the widgets a view keeps on them (badge, menu) live
// on. The area's model adds its cells (cellData) and titles; every text a cell shows or reads out
// passes through screenText, so that direction controls in server text reorder nothing.
template <typename Record> class PageTableModel : public QAbstractTableModel {
public:
    explicit PageTableModel(int columnCount, QObject *parent = nullptr)
        : QAbstractTableModel(parent)
        , m_columnCount(columnCount)
    {
    }

    void setRows(const QList<Record> &rows)
    {
        const int before = int(m_rows.size());
        const int after = int(rows.size());
        if (after < before) {
            beginRemoveRows({}, after, before - 1);
            m_rows = rows;
            endRemoveRows();
        } else if (after > before) {
            beginInsertRows({}, before, after - 1);
            m_rows = rows;
            endInsertRows();
        } else {
            m_rows = rows;
        }
        if (after > 0)
            Q_EMIT this->dataChanged(this->index(0, 0), this->index(after - 1, m_columnCount - 1));
    }

    const Record *rowAt(int row) const
    {
        return row >= 0 && row < m_rows.size() ? &m_rows[row] : nullptr;
    }

    QVariant data(const QModelIndex &index, int role) const final
    {
        QVariant value = cellData(index, role);
        const bool shownText = role == Qt::DisplayRole || role == Qt::ToolTipRole
            || role == Qt::AccessibleTextRole || role == Qt::AccessibleDescriptionRole;
        if (shownText && value.typeId() == QMetaType::QString)
            return screenText(value.toString());
        return value;
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }

    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_columnCount;
    }

protected:
    virtual QVariant cellData(const QModelIndex &index, int role) const = 0;

private:
    int m_columnCount;
    QList<Record> m_rows;
};

} // namespace tavrino
