#pragma once

#include "core/navigation/page_context.h"
#include "features/work_orders/domain/models/work_order.h"
#include "features/work_orders/domain/models/work_order_details.h"
#include "features/work_orders/presentation/widgets/work_order_detail_pdf.h"
#include "features/work_orders/presentation/work_order_screens.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QVBoxLayout;

namespace tavrino {

class WorkOrderController;
class WorkOrderItemsTab;
class WorkOrderMediaTab;

// One work order read from the server with its lines, payments, photos and signatures: a header
// with the PDF service form, "Görevlendir" and "Düzenle", a bar with the status and its offered
// transitions, and five tabs. Every change is followed by a new read of everything. The line,
// payment and photo actions run one at a time: their controls stay off until the read after one
// has ended. Photo and signature images, once fetched, are kept for the page's life.
//
// Object names: "workOrderDetailPage", "workOrderDetailBack", "workOrderDetailTitle",
// "workOrderPdfButton", "workOrderAssignButton", "workOrderEditButton", "workOrderDetailSpinner",
// "workOrderDetailError" (with "workOrderDetailRetry"), "workOrderDetailNotFound",
// "workOrderStatusBar" (with "statusChip", "priorityChip", "serviceTypeChip",
// "transitionChip_<status>"), "workOrderPartialFailure", "workOrderDetailTabs".
class WorkOrderDetailPage : public QWidget {
    Q_OBJECT

public:
    WorkOrderDetailPage(WorkOrderScreens screens, QString workOrderId, const PageContext &context,
        QWidget *parent = nullptr);
    ~WorkOrderDetailPage() override;

    // The dialogs of the order's own writes; each answers the changed order, or nothing.
    using OrderDialog = std::function<QCoro::Task<std::optional<WorkOrder>>(
        QWidget *, WorkOrderScreens, WorkOrder)>;
    struct OrderDialogs {
        OrderDialog edit; // the work-order form in edit mode
        OrderDialog assign;
    };
    // For tests: the dialogs to open instead of the form and the assign dialog.
    void setOrderDialogs(OrderDialogs dialogs);
    // For tests: where the service form goes and what opens it.
    void setServiceFormOutput(ServiceFormOutput output);

    const std::optional<WorkOrder> &order() const { return m_order; }
    bool isLoading() const { return m_loading; }
    bool isActionRunning() const { return m_actionRunning; }
    const QHash<QString, QByteArray> &photoBytes() const { return m_photoBytes; }
    const QHash<QString, QByteArray> &signatureBytes() const { return m_signatureBytes; }

    // Reads the order and everything that belongs to it again; never fails.
    QCoro::Task<void> load();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildErrorPane();
    void showState();
    void showHeader();
    QWidget *buildContent(const WorkOrder &order);
    QWidget *buildStatusBar(const WorkOrder &order);
    void setActionRunning(bool running);
    void showWarnings(const QStringList &warnings);
    void goBack();

    static QCoro::Task<void> openPdf(QPointer<WorkOrderDetailPage> page, WorkOrder order);
    static QCoro::Task<void> openOrderDialog(
        QPointer<WorkOrderDetailPage> page, OrderDialog dialog, WorkOrder order);
    static QCoro::Task<void> changeStatus(
        QPointer<WorkOrderDetailPage> page, WorkOrder order, WorkOrderStatus status);
    static QCoro::Task<void> addItem(QPointer<WorkOrderDetailPage> page, WorkOrder order);
    static QCoro::Task<void> recordPayment(QPointer<WorkOrderDetailPage> page, WorkOrder order);
    static QCoro::Task<void> voidPayment(
        QPointer<WorkOrderDetailPage> page, WorkOrder order, QString paymentId);
    // The common end of a line, payment or photo write: the call, then a new read. A failure
    // known to come before the server acted leaves the page as it was; one that may have reached
    // it reads again and says that the outcome is unknown.
    static QCoro::Task<void> finishWrite(QPointer<WorkOrderDetailPage> page, QCoro::Task<void> call,
        QString failurePrefix, std::optional<QString> deletedPhotoId);
    // Holds the actions, then sends; nothing while another action runs.
    void startWrite(std::function<QCoro::Task<void>(WorkOrderController *)> call,
        const QString &failurePrefix, std::optional<QString> deletedPhotoId = {});
    // Sends with the actions already held (by a dialog opened for this action).
    void sendWrite(std::function<QCoro::Task<void>(WorkOrderController *)> call,
        const QString &failurePrefix, std::optional<QString> deletedPhotoId = {});

    WorkOrderScreens m_screens;
    QPointer<WorkOrderController> m_controller;
    QString m_workOrderId;
    PageContext m_context;
    OrderDialogs m_dialogs;
    ServiceFormOutput m_pdfOutput;

    std::optional<WorkOrder> m_order;
    WorkOrderItemsSummary m_items;
    WorkOrderPaymentsSummary m_payments;
    QList<WorkOrderPhotoEntry> m_photos;
    QList<WorkOrderSignatureEntry> m_signatures;
    QHash<QString, QByteArray> m_photoBytes;
    QHash<QString, QByteArray> m_signatureBytes;
    std::optional<QString> m_partialFailure; // why the lists of the shown order are missing
    bool m_loading = true;
    bool m_pdfBusy = false;
    bool m_actionRunning = false;
    bool m_started = false;
    std::optional<QString> m_errorMessage;
    quint64 m_loadStamp = 0;

    QLabel *m_title = nullptr;
    QPushButton *m_pdfButton = nullptr;
    QPushButton *m_assignButton = nullptr;
    QPushButton *m_editButton = nullptr;
    QStackedWidget *m_body = nullptr;
    QWidget *m_spinnerPane = nullptr;
    QWidget *m_errorPane = nullptr;
    QLabel *m_errorText = nullptr;
    QWidget *m_notFoundPane = nullptr;
    QPointer<QWidget> m_content;
    QPointer<WorkOrderItemsTab> m_itemsTab;
    QPointer<WorkOrderMediaTab> m_mediaTab;
};

} // namespace tavrino
