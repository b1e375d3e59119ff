/*
 * Draws one day's planned orders from the controller, which owns both the day and the orders. The
 * header buttons only change the controller's day; the view redraws when refresh() is called,
 * which the constructor does once at its end. refresh() then reads the day and its orders back and
 * passes them to a pool of tiles. A left click on a tile leaves through the view's
 * detailsRequested signal. The date button starts a coroutine that must survive the view being
 * destroyed while the picker is open.
 */
#include "features/work_orders/presentation/widgets/daily_plan_view.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/utils/detached.h"
#include "core/widgets/state_badge.h"
#include "core/widgets/table_parts.h"
#include "core/widgets/text_label.h"
#include "features/work_orders/application/work_order_controller.h"
#include "features/work_orders/presentation/widgets/daily_plan_date_picker.h"
#include "features/work_orders/presentation/widgets/work_orders_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr int kTileGap = 10;

// The button shows an icon and no text, so the tip also serves as its accessible name.
QToolButton *dayButton(const QString &name, const QString &tip, QStringView icon, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setIcon(materialIcon(icon, QColor::fromRgba(palette::navy), 22));
    button->setIconSize(QSize(22, 22));
    return button;
}

QLabel *plainLabel(const QString &name, TextStyle style, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // Titles and customer names are data: as plain text, "<b>" is shown as typed and not taken as
    // markup.
    label->setTextFormat(Qt::PlainText);
    AppTheme::light().applyTextStyle(label, style);
    return label;
}

// A missing name leaves its place empty while the separators stay: with no customer and the site
// "Depo", the tile's second line is built as " · Depo · " followed by the assignee.
QString orEmpty(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

} // namespace

// One planned order; reused from a pool as the day changes.
class DailyPlanView::Tile : public QFrame {
public:
    Tile(DailyPlanView *view, QWidget *parent)
        : QFrame(parent)
        , m_view(view)
    {
        setObjectName(u"planTile"_s);
        setCardStyle(this);
        setCursor(Qt::PointingHandCursor);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(16, 10, 12, 10);
        layout->setSpacing(16);

        auto *leading = new QVBoxLayout;
        leading->setSpacing(2);
        m_time = plainLabel(u"planTileTime"_s, TextStyle::TitleMedium, this);
        // The bold font and the colour come after plainLabel() has applied the text style, so that
        // they refine it and are not replaced by it.
        QFont bold = AppTheme::light().font(TextStyle::TitleMedium);
        bold.setBold(true);
        m_time->setFont(bold);
        m_time->setStyleSheet(u"color: %1;"_s.arg(cssColor(QColor::fromRgba(palette::teal))));
        m_priority = plainLabel(u"planTilePriority"_s, TextStyle::BodySmall, this);
        leading->addWidget(m_time, 0, Qt::AlignHCenter);
        leading->addWidget(m_priority, 0, Qt::AlignHCenter);
        layout->addLayout(leading);

        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        m_title = plainLabel(u"planTileTitle"_s, TextStyle::TitleMedium, this);
        m_subtitle = plainLabel(u"planTileSubtitle"_s, TextStyle::BodyMedium, this);
        m_title->setWordWrap(true);
        m_subtitle->setWordWrap(true);
        texts->addWidget(m_title);
        texts->addWidget(m_subtitle);
        layout->addLayout(texts, 1);

        m_badge = new StateBadge(this);
        layout->addWidget(m_badge, 0, Qt::AlignVCenter);
    }

    // Overwrites everything an earlier order left in the tile, because a pooled tile is shown
    // again for other orders. The tile keeps its own copy, which the click handler sends and whose
    // record the view's m_shown points to.
    void show(const WorkOrder &order)
    {
        m_order = order;
        m_time->setText(localTimeOfDay(order->plannedStartAt));
        m_priority->setText(workOrderPriorityLabel(order->priority));
        setScreenText(m_title, order->workOrderCode + u" · "_s + order->title);
        setScreenText(m_subtitle,
            orEmpty(order->customerName) + u" · "_s + orEmpty(order->siteName) + u" · "_s
                + planAssigneeText(order));
        m_badge->setState(workOrderStatusLabel(order->status), QColor::fromRgba(palette::teal));
        // Read back from the title label, so this has to follow the line that sets its text.
        setAccessibleName(m_title->text());
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QFrame::mouseReleaseEvent(event);
        // The release must fall inside the tile, so pressing on it and dragging away before
        // letting go opens nothing. Before the first show() there is no order, and a click is
        // ignored.
        if (event->button() == Qt::LeftButton && m_order && rect().contains(event->pos())) {
            // A copy: the receiver may redraw the tiles.
            const WorkOrder order = *m_order;
            Q_EMIT m_view->detailsRequested(order);
        }
    }

private:
    DailyPlanView *m_view;
    std::optional<WorkOrder> m_order;
    QLabel *m_time = nullptr;
    QLabel *m_priority = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    StateBadge *m_badge = nullptr;
};

// An empty clock is replaced by the system's current local time, so m_now can be called without a
// check. The controller is held by a guarded pointer and may go away before the view does; each
// handler therefore tests it before use.
DailyPlanView::DailyPlanView(WorkOrderController *controller, Clock now, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_now(now ? std::move(now) : Clock([] { return QDateTime::currentDateTime(); }))
{
    setObjectName(u"dailyPlanView"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(8);
    auto *previous
        = dayButton(u"planPreviousDayButton"_s, u"Önceki gün"_s, u"chevron_left", header);
    m_dateButton = new QPushButton(header);
    m_dateButton->setObjectName(u"planDateButton"_s);
    // Keeps Enter from pressing this button when the view stands inside a dialog.
    m_dateButton->setAutoDefault(false);
    m_dateButton->setIcon(materialIcon(u"calendar_today", QColor::fromRgba(palette::teal), 18));
    setButtonVariant(m_dateButton, ButtonVariant::Text);
    // The style sheet makes buttons semi-bold; the plan's date stands in bold.
    m_dateButton->setStyleSheet(u"font-weight: 700;"_s);
    auto *next = dayButton(u"planNextDayButton"_s, u"Sonraki gün"_s, u"chevron_right", header);
    auto *today = new QPushButton(u"Bugün"_s, header);
    today->setObjectName(u"planTodayButton"_s);
    today->setAutoDefault(false);
    setButtonVariant(today, ButtonVariant::Outlined);
    m_count = plainLabel(u"planCountLabel"_s, TextStyle::BodyMedium, header);
    row->addWidget(previous);
    row->addWidget(m_dateButton);
    row->addWidget(next);
    row->addWidget(today);
    row->addStretch(1);
    row->addWidget(m_count);
    layout->addWidget(header);
    layout->addWidget(makeDivider(this));

    // Calendar days, never 24 hours: a daylight-saving day is 23 or 25 hours long.
    connect(previous, &QToolButton::clicked, this, [this] {
        if (m_controller)
            m_controller->stepScheduleDay(-1);
    });
    connect(next, &QToolButton::clicked, this, [this] {
        if (m_controller)
            m_controller->stepScheduleDay(1);
    });
    // The clock is read at the click and not when the view is built, so a view left open past
    // midnight goes to the new day.
    connect(today, &QPushButton::clicked, this, [this] {
        if (m_controller)
            m_controller->setScheduleDate(m_now());
    });
    connect(m_dateButton, &QPushButton::clicked, this, [this] {
        // One picker at a time: the flag is set as the coroutine starts and cleared once its
        // dialog has been answered.
        if (!m_picking)
            runDetached(choosePlanDate());
    });

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(u"planScroll"_s);
    // The content takes the width of the viewport, so long titles wrap inside their tiles;
    // sideways scrolling is off for the same reason.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(scroll);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(16, 16, 16, 16);
    contentLayout->setSpacing(0);
    m_tiles = new QWidget(content);
    m_tiles->setObjectName(u"planTiles"_s);
    m_tilesLayout = new QVBoxLayout(m_tiles);
    m_tilesLayout->setContentsMargins(0, 0, 0, 0);
    m_tilesLayout->setSpacing(kTileGap);
    m_empty = plainLabel(u"planEmptyText"_s, TextStyle::BodyMedium, content);
    m_empty->setText(u"Seçili gün için planlı iş emri yok."_s);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setContentsMargins(0, 40, 0, 40);
    contentLayout->addWidget(m_tiles);
    contentLayout->addWidget(m_empty);
    // Takes up the spare height, so that a few tiles stay at the top and are not spread over the
    // area.
    contentLayout->addStretch(1);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);

    // Comes last because refresh() writes to the date button, the count, the tile area and the
    // empty text, which must all exist by then.
    refresh();
}

DailyPlanView::~DailyPlanView() = default;

// Date, count and visibility are set on every call, the tiles only when the sequence of records
// differs. Without a controller the view keeps what it last showed.
void DailyPlanView::refresh()
{
    if (!m_controller)
        return;
    m_dateButton->setText(planDateLabel(m_controller->scheduleDay()));
    m_dateButton->setAccessibleName(m_dateButton->text());
    const QList<WorkOrder> orders = m_controller->dailyScheduleOrders();
    m_count->setText(QString::number(orders.size()) + u" planlı iş emri"_s);
    std::vector<const WorkOrderFields *> shown;
    shown.reserve(size_t(orders.size()));
    for (const WorkOrder &order : orders)
        shown.push_back(&order.fields());
    // The comparison goes by record address and position: the same two orders in swapped places
    // count as a change, and so does a new record for the same order. On a first call for a day
    // without orders both lists are empty, so no tile is built and just the empty text appears.
    if (shown != m_shown) {
        // The factory puts a new tile under m_tiles and gives it this view, whose signal it emits
        // when clicked.
        showPooledCards(
            m_tilePool, m_tilesLayout, orders, [this] { return new Tile(this, m_tiles); });
        m_shown = std::move(shown);
    }
    m_tiles->setVisible(!orders.isEmpty());
    m_empty->setVisible(orders.isEmpty());
}

// Opens the picker on the controller's day, or on today if the controller is gone, and moves the
// plan to the chosen day. Cancelling leaves the day as it was.
QCoro::Task<void> DailyPlanView::choosePlanDate()
{
    const Lifetime alive(this);
    m_picking = true;
    const QDate initial = m_controller ? m_controller->scheduleDay() : QDate::currentDate();
    QCoro::Task<std::optional<QDate>> picking = pickPlanDate(this, initial);
    const std::optional<QDate> chosen = co_await std::move(picking);
    // The view may have been destroyed during the wait, so no member may be touched before this
    // check.
    if (!alive)
        co_return;
    // Cleared after a cancel as well as a choice; otherwise the date button would stay dead.
    m_picking = false;
    // The controller is tested again since it may have gone during the wait. The chosen day is
    // passed as its local midnight.
    if (chosen && m_controller)
        m_controller->setScheduleDate(QDateTime(*chosen, QTime(0, 0)));
}

} // namespace tavrino
