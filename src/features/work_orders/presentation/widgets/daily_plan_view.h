#pragma once

#include "features/work_orders/domain/models/work_order.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavrino {

class WorkOrderController;

// The daily plan: the day's header (previous and next calendar day, the date that opens a
// picker, "Bugün" and the day's count), then one tile per planned order of that day, earliest
// first, or "Seçili gün için planlı iş emri yok.". The day lives in the controller.
//
// Object names: "planPreviousDayButton", "planDateButton", "planNextDayButton",
// "planTodayButton", "planCountLabel", "planTiles", "planTile" (with "planTileTime",
// "planTilePriority", "planTileTitle", "planTileSubtitle", "stateBadge"), "planEmptyText".
class DailyPlanView : public QWidget {
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;

    DailyPlanView(WorkOrderController *controller, Clock now, QWidget *parent = nullptr);
    ~DailyPlanView() override;

    void refresh();

Q_SIGNALS:
    void detailsRequested(const WorkOrder &order);

private:
    class Tile;
    QCoro::Task<void> choosePlanDate();

    QPointer<WorkOrderController> m_controller;
    Clock m_now;
    QPushButton *m_dateButton = nullptr;
    QLabel *m_count = nullptr;
    QWidget *m_tiles = nullptr;
    QVBoxLayout *m_tilesLayout = nullptr;
    QLabel *m_empty = nullptr;
    std::vector<Tile *> m_tilePool;
    // The orders the tiles show (records do not change while held, and each tile holds its
    // own, so no other order can take one's place): a redraw of the list tab that leaves the
    // day's plan as it is keeps the tiles.
    std::vector<const WorkOrderFields *> m_shown;
    bool m_picking = false;
};

} // namespace tavrino
