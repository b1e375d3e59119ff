#pragma once

#include "features/sites/presentation/pages/site_screen_actions.h"

#include <QWidget>

class QBoxLayout;
class QGridLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;

namespace tavrino {

class DetailMissingPane;
class StateBadge;

// The full page of one site, found by id in the site controller's list on every change: back
// button with the opener's label, "Yeni İş Emri" (with the callback, while the site is active and
// not archived), a header with code, type and state, the customer button and "Düzenle", and six
// tabs. Without the site it shows "Tesis detayı" with a spinner while loading, else "Tesis kaydı
// bulunamadı.". The device tab is lent by another area; without it a neutral notice shows.
//
// Object names: "siteBackButton", "siteWorkOrderButton", "siteCustomerButton", "siteEditButton",
// "siteDetailName", "siteDetailCode", "siteTypeBadge", "siteStateBadge", "siteTabs",
// "siteNotFound", "siteDetailSpinner", "siteGeneralValue_<n>", "siteNotesValue_<n>".
class SiteDetailPage : public QWidget {
    Q_OBJECT

public:
    // "Yeni İş Emri" only when `context` offers work orders; the device tab is the one
    // `context` lends site pages; the customer button opens the customer through `context`.
    SiteDetailPage(SiteScreens screens, QString siteId, PageContext context, QString backLabel,
        QWidget *parent = nullptr);
    ~SiteDetailPage() override;

    const QString &siteId() const { return m_siteId; }
    QTabWidget *tabs() const { return m_tabs; }

    // "Mahalle, ilçe, il": neighbourhood, district, city, postal code and country, the non-empty
    // ones joined with ", ".
    static QString placeLine(const CustomerSite &site);
    // "41.0082, 28.9784" when both coordinates are set, else empty.
    static QString coordinatesLine(const CustomerSite &site);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct InfoCard {
        QGridLayout *grid = nullptr;
        QList<QPair<QWidget *, bool>> items; // the item and whether it takes the whole row
        QList<QLabel *> values;
        int columns = 0;
    };
    QWidget *buildContent();
    QWidget *buildInfoTab(InfoCard &card, const QString &objectPrefix,
        const QList<QPair<QString, bool>> &items, const QStringList &icons);
    void arrange(InfoCard &card, int columns);
    void refresh();
    void showSite(const CustomerSite &site);
    void goBack();
    void edit();
    void openCustomer();

    QString m_siteId;
    SiteScreens m_screens;
    PageContext m_context;
    QString m_backLabel;
    std::optional<QString> m_customerId;
    QStackedWidget *m_stack = nullptr;
    DetailMissingPane *m_missing = nullptr;
    QWidget *m_content = nullptr;
    QPushButton *m_workOrderButton = nullptr;
    QPushButton *m_customerButton = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_code = nullptr;
    StateBadge *m_typeBadge = nullptr;
    StateBadge *m_stateBadge = nullptr;
    QBoxLayout *m_headerLayout = nullptr;
    QBoxLayout *m_headerActions = nullptr;
    QTabWidget *m_tabs = nullptr;
    InfoCard m_general;
    InfoCard m_notes;
};

} // namespace tavrino
