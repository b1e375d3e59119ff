#pragma once

#include "core/navigation/page_context.h"
#include "core/widgets/list_page_frame.h"
#include "features/assets/domain/models/asset.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <functional>

namespace tavrino {

class AssetController;
class AssetFilterBar;
class AssetSummaryCards;
class AssetTable;

// The device inventory destination: heading with "Toplu Cihaz Ekle" and "Yeni Cihaz", the five
// summary cards, and the list card (filter bar, then a spinner, the load failure with
// "Yeniden dene", or the table). Loads nothing itself; reads and changes everything through the
// controller and redraws in place on its changes.
//
// Object names: "assetsPage", "newAssetButton", "bulkAssetButton", "assetListSpinner",
// "assetLoadError" (with "assetLoadErrorText", "assetRetryButton").
class AssetsPage : public ListPageFrame {
    Q_OBJECT

public:
    // The detail pages opened from here get `context`, its work-order shortcut included.
    AssetsPage(AssetController *assets, PageContext context, QWidget *parent = nullptr);
    ~AssetsPage() override;

    void openDetails(const QString &assetId);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void runAction(std::function<QCoro::Task<void>()> action);
    static QCoro::Task<void> runAndReport(
        QPointer<AssetsPage> page, std::function<QCoro::Task<void>()> action);
    static QCoro::Task<void> changeStatus(QPointer<AssetsPage> page, Asset asset);
    static QCoro::Task<void> confirmAndArchive(QPointer<AssetsPage> page, Asset asset);

    QPointer<AssetController> m_controller;
    PageContext m_context;
    AssetSummaryCards *m_summary = nullptr;
    AssetFilterBar *m_filterBar = nullptr;
    AssetTable *m_table = nullptr;
};

} // namespace tavrino
