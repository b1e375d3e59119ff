#pragma once

#include "core/widgets/page_table_model.h"
#include "features/assets/domain/models/asset.h"

namespace tavrino {

// One shown device: the record with the names of its customer and site ("" when not found).
struct AssetRow {
    Asset asset;
    QString customerName;
    QString siteName;
};

// The shown page of devices as table rows.
class AssetTableModel : public PageTableModel<AssetRow> {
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

    // The column's sort field, or -1 for the columns that do not sort.
    static int sortFieldOf(int column);
    static int columnOf(int sortField);

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

protected:
    QVariant cellData(const QModelIndex &index, int role) const override;
};

} // namespace tavrino
