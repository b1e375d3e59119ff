#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace tavrino {

class RecentWorkOrdersCard;
class StatCard;
class StatCardGrid;
class WorkOrderController;
class WorkloadCard;

// "Operasyon Merkezi", destination 0: the live figures the work-order controller holds, laid out
// from the page's own width. A spinner only before the first figures, the failure with "Yeniden
// dene" only when there are none; otherwise the last figures stay while a reload runs or after it
// failed. The page holds no state: it redraws in place whenever the controller changes.
class OperationsDashboard : public QWidget {
    Q_OBJECT

public:
    OperationsDashboard(WorkOrderController *controller, bool live,
        std::function<void()> onCreateWorkOrder, std::function<void()> onOpenService,
        QWidget *parent = nullptr);

    // The figure cards in their order, for tests.
    const QList<StatCard *> &cards() const { return m_cards; }

protected:
    // The scroll area's viewport: the width the figures are laid out from.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void redraw();
    void applyWidth();
    QWidget *buildFigures();

    QPointer<WorkOrderController> m_controller;
    std::function<void()> m_onCreateWorkOrder;
    std::function<void()> m_onOpenService;
    QStackedWidget *m_views = nullptr;
    QLabel *m_errorText = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_bodyLayout = nullptr;
    StatCardGrid *m_grid = nullptr;
    QList<StatCard *> m_cards;
    WorkloadCard *m_workload = nullptr;
    RecentWorkOrdersCard *m_recent = nullptr;
    std::optional<quint64> m_drawnRevision; // of the figures the lists show
};

} // namespace tavrino
