/*
 * Shows the figures held by the work-order controller in a stack of three views: spinner, error
 * and figures. The controller's changed signal leads to redraw, which picks the view and writes
 * into cards that were built once; the refresh and retry buttons only start a load. Width takes
 * its own path: resize events of the scroll viewport reach eventFilter, and applyWidth turns them
 * into body margins. Cards, values and badges are matched by position alone, so figures() and the
 * two lists in redraw must keep the same order and length.
 */
#include "features/dashboard/presentation/operations_dashboard.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/utils/detached.h"
#include "core/widgets/spinner.h"
#include "features/dashboard/presentation/dashboard_layout.h"
#include "features/dashboard/presentation/dashboard_lists.h"
#include "features/dashboard/presentation/stat_card.h"
#include "features/dashboard/presentation/stat_card_grid.h"
#include "features/work_orders/application/work_order_controller.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// These are the page indexes of m_views, so the constructor has to add the pages in this order.
enum View { SpinnerView, ErrorView, FiguresView };

// The fixed part of one card; its number and badge come from redraw.
struct Figure {
    QString label;
    QString caption;
    QString icon;
    QRgb accent;
};

// Built on first use and then shared. A new entry needs a value and a badge at the same position
// in redraw: the fifth entry here, the late jobs, takes overdueCount, the fifth value there.
const QList<Figure> &figures()
{
    static const QList<Figure> list = {
        { u"Bugünkü işler"_s, u"Bugün planlanan veya açılan"_s, u"today"_s, 0xFF168078 },
        { u"Bekleyen işler"_s, u"Planlama, atama veya onay bekleyen"_s, u"hourglass_empty"_s,
            0xFFE3A33B },
        { u"Devam eden işler"_s, u"Yolda, başladı veya işlemde"_s, u"build"_s, 0xFF2563EB },
        { u"Tamamlanan işler"_s, u"Başarıyla kapatılan iş emirleri"_s, u"check_circle"_s,
            0xFF16A34A },
        { u"Geciken işler"_s, u"Planlanan saati geçmiş açık işler"_s, u"warning"_s, 0xFFD97706 },
        { u"Acil işler"_s, u"Acil öncelikli açık iş emirleri"_s, u"priority_high"_s, 0xFFDC2626 },
    };
    return list;
}

// The QPointer turns a click after the controller's destruction into a no-op. The load is not
// awaited here; the page learns of its result only through the changed signal.
void reload(const QPointer<WorkOrderController> &controller)
{
    if (controller)
        runDetached(controller->loadDashboard());
}

} // namespace

OperationsDashboard::OperationsDashboard(WorkOrderController *controller, bool live,
    std::function<void()> onCreateWorkOrder, std::function<void()> onOpenService, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_onCreateWorkOrder(std::move(onCreateWorkOrder))
    , m_onOpenService(std::move(onOpenService))
{
    Q_UNUSED(live); // the shell always shows live figures
    setObjectName(u"operationsDashboard"_s);
    m_views = new QStackedWidget(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_views);

    auto *spinnerPage = new QWidget(m_views);
    auto *spinnerLayout = new QVBoxLayout(spinnerPage);
    auto *spinner = new Spinner(spinnerPage);
    spinner->setObjectName(u"dashboardSpinner"_s);
    spinnerLayout->addWidget(spinner, 0, Qt::AlignCenter);
    m_views->addWidget(spinnerPage);

    auto *errorPage = new QWidget(m_views);
    auto *errorLayout = new QVBoxLayout(errorPage);
    errorLayout->addStretch(1);
    m_errorText = new QLabel(errorPage);
    m_errorText->setObjectName(u"dashboardError"_s);
    m_errorText->setTextFormat(Qt::PlainText);
    m_errorText->setWordWrap(true);
    m_errorText->setAlignment(Qt::AlignCenter);
    errorLayout->addWidget(m_errorText);
    auto *retry = new QPushButton(
        materialIcon(u"refresh", QColor::fromRgba(palette::teal)), u"Yeniden dene"_s, errorPage);
    retry->setObjectName(u"dashboardRetry"_s);
    retry->setAutoDefault(false);
    setButtonVariant(retry, ButtonVariant::Text);
    connect(retry, &QPushButton::clicked, this, [this] { reload(m_controller); });
    errorLayout->addWidget(retry, 0, Qt::AlignHCenter);
    errorLayout->addStretch(1);
    m_views->addWidget(errorPage);

    m_views->addWidget(buildFigures());
    // A null controller is accepted: nothing is connected, redraw returns at once and the stack
    // stays on its first page, the spinner.
    if (m_controller)
        connect(m_controller, &WorkOrderController::changed, this, [this] { redraw(); });
    // Shows what the controller already holds instead of waiting for the next change. It writes to
    // the cards and lists, so buildFigures must have run before.
    redraw();
}

// Creates the header, the grid and both lists in one scrollable body and fills m_cards in the
// order of figures(). The caller still has to add the returned scroll area to the stack.
QWidget *OperationsDashboard::buildFigures()
{
    m_scroll = new QScrollArea(m_views);
    m_scroll->setObjectName(u"dashboardScroll"_s);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Has no parent until setWidget below hands it to the scroll area, which then owns it.
    m_body = new QWidget;
    m_body->setObjectName(u"dashboardBody"_s);
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setSpacing(0);

    auto *header = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto *title = new QLabel(u"Operasyon Merkezi"_s, m_body);
    title->setObjectName(u"dashboardTitle"_s);
    AppTheme::light().applyTextStyle(title, TextStyle::HeadlineMedium);
    // Read back only after the text style is applied, so that the new pixel size builds on that
    // style.
    QFont headline = title->font();
    headline.setPixelSize(24);
    title->setFont(headline);
    auto *subtitle = new QLabel(u"Canlı iş emri ve saha operasyon verileri"_s, m_body);
    subtitle->setObjectName(u"dashboardSubtitle"_s);
    QFont small = AppTheme::light().baseFont();
    small.setPixelSize(12);
    subtitle->setFont(small);
    QPalette grey = subtitle->palette();
    grey.setColor(QPalette::WindowText, QColor::fromRgba(palette::grey));
    subtitle->setPalette(grey);
    titles->addWidget(title);
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    auto *refresh = new QToolButton(m_body);
    refresh->setObjectName(u"dashboardRefresh"_s);
    refresh->setIcon(materialIcon(u"refresh", QColor::fromRgba(palette::grey), 22));
    refresh->setToolTip(u"Yenile"_s);
    refresh->setAccessibleName(u"Yenile"_s);
    connect(refresh, &QToolButton::clicked, this, [this] { reload(m_controller); });
    header->addWidget(refresh, 0, Qt::AlignVCenter);
    // The button exists only when there is something to call; the callback is fixed at
    // construction, so this is decided once.
    if (m_onCreateWorkOrder) {
        header->addSpacing(8);
        auto *create
            = new QPushButton(materialIcon(u"add_task", QColor::fromRgba(palette::white), 18),
                u"Yeni İş Emri"_s, m_body);
        create->setObjectName(u"dashboardCreateWorkOrder"_s);
        create->setAutoDefault(false);
        setButtonVariant(create, ButtonVariant::Filled);
        connect(create, &QPushButton::clicked, this, [this] {
            if (m_onCreateWorkOrder)
                m_onCreateWorkOrder();
        });
        header->addWidget(create, 0, Qt::AlignVCenter);
    }
    m_bodyLayout->addLayout(header);
    m_bodyLayout->addSpacing(18);

    m_grid = new StatCardGrid(m_body);
    for (const Figure &figure : figures()) {
        auto *card = new StatCard(
            figure.label, figure.caption, figure.icon, QColor::fromRgba(figure.accent));
        m_grid->addCard(card);
        m_cards.append(card);
    }
    m_bodyLayout->addWidget(m_grid);
    m_bodyLayout->addSpacing(20);
    m_workload = new WorkloadCard(m_body);
    m_bodyLayout->addWidget(m_workload);
    m_bodyLayout->addSpacing(20);
    m_recent = new RecentWorkOrdersCard(m_onOpenService, m_body);
    m_bodyLayout->addWidget(m_recent);
    m_bodyLayout->addStretch(1);
    // Called once the body has its layout, as QScrollArea requires for the body to be sized and
    // shown properly.
    m_scroll->setWidget(m_body);
    // The viewport is watched rather than this widget because a vertical scroll bar that appears
    // or goes can change the viewport's width while the page keeps its size.
    m_scroll->viewport()->installEventFilter(this);
    applyWidth();
    return m_scroll;
}

// Only looks at the resize and passes the event on, so the scroll area still handles it itself.
bool OperationsDashboard::eventFilter(QObject *watched, QEvent *event)
{
    if (m_scroll && watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        applyWidth();
    return QWidget::eventFilter(watched, event);
}

void OperationsDashboard::applyWidth()
{
    if (!m_scroll)
        return;
    // The width the page has for its content: its own, less a vertical scroll bar when one shows.
    const int width = m_scroll->viewport()->width();
    const DashboardLayout layout = dashboardLayoutFor(width);
    const int left = int(layout.contentLeft);
    // The rest of the width after the left margin and the content. At 1700 the content is capped
    // at 1500, so left and right are 100 each; at 800 they are 32 around 736. At 10 the left
    // margin alone is 18, and the result is held at 0 instead of going negative.
    const int right = std::max(0, width - left - int(layout.contentWidth));
    m_bodyLayout->setContentsMargins(
        left, DashboardLayout::topMargin, right, DashboardLayout::bottomMargin);
}

// Existing figures outrank both loading and failure, since the spinner and the error each require
// that there are none. When there are no figures, no load and no error, the figures view is shown
// from a default-constructed WorkOrderDashboardStats.
void OperationsDashboard::redraw()
{
    if (!m_controller)
        return;
    const std::optional<WorkOrderDashboardStats> &stats = m_controller->dashboard();
    if (m_controller->isDashboardLoading() && !stats) {
        m_views->setCurrentIndex(SpinnerView);
        return;
    }
    if (m_controller->dashboardError() && !stats) {
        m_errorText->setText(*m_controller->dashboardError());
        m_views->setCurrentIndex(ErrorView);
        return;
    }
    const WorkOrderDashboardStats shown = stats.value_or(WorkOrderDashboardStats());
    const QList<qint64> values = { shown.todayCount, shown.pendingCount, shown.inProgressCount,
        shown.completedCount, shown.overdueCount, shown.urgentCount };
    // The second badge shows the total of active orders, not the pending count of its own card.
    // The fifth turns from "Normal" to "Dikkat" at the first overdue order.
    const QStringList badges = { u"Canlı"_s, QString::number(shown.totalActiveCount) + u" açık"_s,
        u"Sahada"_s, u"Tamam"_s, shown.overdueCount < 1 ? u"Normal"_s : u"Dikkat"_s, u"Acil"_s };
    // The same index reads all three lists, so values and badges need at least as many entries as
    // there are cards, six here.
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        m_cards[i]->setValue(QString::number(values[i]));
        m_cards[i]->setBadge(badges[i]);
    }
    // Search and filter changes and the write's own answer notify too; the rows are drawn
    // again only for new figures.
    if (m_drawnRevision != m_controller->dashboardRevision()) {
        m_workload->setWorkload(shown.employeeWorkload);
        m_recent->setRecent(shown.recent);
        // The optional starts empty and so equals no revision, which makes the first pass that
        // gets this far fill the lists whatever the number is.
        m_drawnRevision = m_controller->dashboardRevision();
    }
    // Switched last, when cards and lists already hold the new figures.
    m_views->setCurrentIndex(FiguresView);
}

} // namespace tavrino
