#pragma once

#include "core/navigation/page_context.h"
#include "features/assets/domain/models/asset.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;

namespace tavrino {

class DetailMissingPane;
class AssetController;
class AssetHistoryTab;
class FieldGrid;
class StateBadge;

// The full page of one device, found by id in the controller's list at every change: the header
// with its customer and site links, "Transfer" and "Düzenle", the work-order shortcut when it was
// given and the device is not archived, and eight tabs. Without the device it shows a spinner
// while the list loads, else "Cihaz kaydı bulunamadı.". "Cihaz envanterine dön" goes back.
//
// Object names: "assetDetailPage", "assetBackButton", "assetWorkOrderButton",
// "assetDetailName", "assetDetailCode", "assetDetailBrand", "assetDetailBadge",
// "assetCustomerButton", "assetSiteButton", "assetTransferButton", "assetEditButton",
// "assetTabs", "assetNotFound", "assetDetailSpinner", "assetInfo_<tab>_<label>" (the values).
class AssetDetailPage : public QWidget {
    Q_OBJECT

public:
    // "Yeni İş Emri" only when `context` offers work orders; the customer and site buttons open
    // their pages through `context`.
    AssetDetailPage(
        AssetController *assets, QString assetId, PageContext context, QWidget *parent = nullptr);
    ~AssetDetailPage() override;

    const QString &assetId() const { return m_assetId; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct InfoTab {
        QString title;
        QList<QLabel *> values;
    };
    QWidget *buildContent();
    QWidget *buildInfoTab(int index, const QString &title, const QStringList &labels);
    QWidget *buildPlaceholder(const QString &label);
    void refresh();
    void showAsset(const Asset &asset);
    void goBack();
    static QCoro::Task<void> transfer(QPointer<AssetDetailPage> page, Asset asset);

    QPointer<AssetController> m_controller;
    QString m_assetId;
    void createWorkOrder();

    PageContext m_context;
    std::optional<Asset> m_shown;
    std::optional<QString> m_customerId;
    std::optional<QString> m_siteId;
    QStackedWidget *m_stack = nullptr;
    DetailMissingPane *m_missing = nullptr;
    QWidget *m_content = nullptr;
    QPushButton *m_workOrderButton = nullptr;
    QLabel *m_name = nullptr;
    QString m_fullName;
    QLabel *m_code = nullptr;
    QLabel *m_brand = nullptr;
    StateBadge *m_badge = nullptr;
    QPushButton *m_customerButton = nullptr;
    QPushButton *m_siteButton = nullptr;
    QTabWidget *m_tabs = nullptr;
    AssetHistoryTab *m_history = nullptr;
    int m_historyIndex = -1;
    QList<InfoTab> m_infoTabs;
};

} // namespace tavrino
