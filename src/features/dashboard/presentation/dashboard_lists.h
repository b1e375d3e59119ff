#pragma once

#include "features/work_orders/domain/models/work_order.h"
#include "features/work_orders/domain/models/work_order_details.h"

#include <QFrame>
#include <QList>

#include <functional>

class QVBoxLayout;

namespace tavrino {

// "Personel İş Yükü": one row per employee, in the server's order.
class WorkloadCard : public QFrame {
    Q_OBJECT

public:
    explicit WorkloadCard(QWidget *parent = nullptr);
    void setWorkload(const QList<EmployeeWorkloadItem> &workload);

private:
    QVBoxLayout *m_rows = nullptr;
};

// "Son İş Emirleri": one row per recent order, in the server's order; "Tümünü gör" only when
// `onOpenService` is given. The rows do not react to clicks.
class RecentWorkOrdersCard : public QFrame {
    Q_OBJECT

public:
    explicit RecentWorkOrdersCard(std::function<void()> onOpenService, QWidget *parent = nullptr);
    void setRecent(const QList<WorkOrder> &recent);

    // "<customer> · <site> · <employee, else team, else Atanmadı>"
    static QString subtitleOf(const WorkOrder &order);

private:
    QVBoxLayout *m_rows = nullptr;
};

} // namespace tavrino
