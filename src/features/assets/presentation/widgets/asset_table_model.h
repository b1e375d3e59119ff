#pragma once

#include "features/assets/domain/models/asset.h"

#include <QAbstractTableModel>
#include <QList>

namespace tavrino {

// One shown device: the record with the names of its customer and site ("" when not found).
struct AssetRow {
    Asset asset;
    QString customerName;
    QString siteName;
};

// The shown page of devices, and nothing more, as table rows. Rows that stay are changed in place,
// so the widgets the view keeps on them (badge, menu) live on.
class AssetTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        Code,
        Name,
        Category,
        BrandModel,
        Customer,
        Site,
        Location,
        IpAddress,
        Status,
        Actions,
        ColumnCount
    };

    explicit AssetTableModel(QObject *parent = nullptr);

    void setRows(const QList<AssetRow> &rows);
    const AssetRow *rowAt(int row) const;
    // The column's sort field, or -1 for the columns that do not sort.
    static int sortFieldOf(int column);
    static int columnOf(int sortField);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<AssetRow> m_rows;
};

} // namespace tavrino
