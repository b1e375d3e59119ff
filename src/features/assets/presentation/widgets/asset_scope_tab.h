#pragma once

#include "core/navigation/page_context.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QBoxLayout;
class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace tavrino {

class Asset;
class AssetController;
class AssetSummaryCards;
class Spinner;

// The device tab of a customer's or a site's detail page: the devices of the customer (at all of
// its sites) or of the site, sorted by name, their summary cards, "Detay" and "Düzenle" on each,
// and single and bulk creation while the customer and a site take new devices. Keeps no state:
// redraws from the controllers at every change. Without the right to see devices it shows a
// neutral notice and offers nothing (an empty inventory would read as "no devices").
//
// Object names: "assetScopeTab", "scopeTitle", "scopeSubtitle", "scopeBulkButton",
// "scopeNewButton", "scopeInfoNotice", "scopeSpinner", "scopeLoadError", "scopeList"
// (rows "scopeRow" with "scopeRowTitle", "scopeRowSubtitle", "scopeDetailsButton",
// "scopeEditButton"), "scopeEmpty", "scopeNotPermitted".
class AssetScopeTab : public QWidget {
    Q_OBJECT

public:
    enum class Scope { Customer, Site };

    // `permitted` false: the session may not see devices; the tab shows only a notice.
    // The device pages opened from here reach their customer and site through `context` and
    // never offer a work order.
    AssetScopeTab(AssetController *assets, Scope scope, QString recordId, PageContext context,
        bool permitted = true, QWidget *parent = nullptr);
    ~AssetScopeTab() override;

    bool creationAllowed() const { return m_creationAllowed; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class Row;
    void refresh();
    void openDetails(const QString &assetId);
    void edit(const Asset &asset);
    std::optional<QString> preselectedSite() const;

    QPointer<AssetController> m_controller;
    Scope m_scope;
    QString m_recordId;
    PageContext m_context;
    bool m_creationAllowed = false;
    QBoxLayout *m_headingLayout = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    QPushButton *m_bulkButton = nullptr;
    QPushButton *m_newButton = nullptr;
    QLabel *m_infoNotice = nullptr;
    AssetSummaryCards *m_summary = nullptr;
    QStackedWidget *m_state = nullptr;
    QWidget *m_loading = nullptr;
    QLabel *m_loadError = nullptr;
    QFrame *m_list = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QList<Row *> m_rows;
    QWidget *m_empty = nullptr;
};

} // namespace tavrino
