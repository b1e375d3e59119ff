#include "features/work_orders/presentation/widgets/work_order_form.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/utils/bidi_text.h"
#include "core/utils/coroutines.h"
#include "core/utils/failures.h"
#include "core/widgets/combo_entries.h"
#include "core/widgets/date_time_fields.h"
#include "core/widgets/dialog_fit.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/form_field.h"
#include "features/assets/application/asset_controller.h"
#include "features/customers/application/customer_controller.h"
#include "features/employees/application/employee_controller.h"
#include "features/sites/application/site_controller.h"
#include "features/teams/application/team_controller.h"
#include "features/work_orders/application/work_order_controller.h"
#include "features/work_orders/presentation/widgets/work_order_form_values.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr int kContentWidth = 620;

QComboBox *picker(const QString &objectName, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(objectName);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(10);
    combo->view()->setTextElideMode(Qt::ElideRight);
    combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return combo;
}

QPlainTextEdit *multiLine(const QString &objectName, const QString &text, int lines)
{
    auto *edit = new QPlainTextEdit;
    edit->setObjectName(objectName);
    edit->setPlainText(text);
    edit->setTabChangesFocus(true);
    edit->setFixedHeight(edit->fontMetrics().lineSpacing() * lines + 18);
    return edit;
}

QWidget *sideBySide(QWidget *left, QWidget *right, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(left, 1);
    if (right)
        layout->addWidget(right, 1);
    return row;
}

std::optional<QString> valueOf(QComboBox *combo, int index)
{
    const QVariant value = combo->itemData(index);
    if (!value.isValid() || value.toString().isEmpty())
        return std::nullopt;
    return value.toString();
}

QVariant comboValue(const std::optional<QString> &id)
{
    return id ? QVariant(*id) : QVariant();
}

} // namespace

WorkOrderFormDialog::WorkOrderFormDialog(WorkOrderScreens screens, std::optional<WorkOrder> order,
    WorkOrderPreselection preselection, QWidget *parent)
    : OutsideClickDialog(parent, order ? u"İş Emrini Düzenle"_s : u"Yeni İş Emri"_s)
    , m_screens(screens)
    , m_order(std::move(order))
{
    setObjectName(u"workOrderFormDialog"_s);
    setCloseOnOutsideClick(false);

    const WorkOrderFields *edited = m_order ? &m_order->fields() : nullptr;
    if (edited) {
        m_customerId = edited->customerId;
        m_siteId = edited->siteId;
        m_assetIds = edited->assetIds;
        m_plannedStart = edited->plannedStartAt;
        m_plannedEnd = edited->plannedEndAt;
        m_employeeId = edited->assignedEmployeeId;
        m_teamId = edited->assignedTeamId;
    } else {
        m_customerId = preselection.customerId;
        m_siteId = preselection.siteId;
        for (const QString &id : std::as_const(preselection.assetIds)) {
            if (!m_assetIds.contains(id))
                m_assetIds.append(id);
        }
    }

    auto *scroll = new QScrollArea(content());
    scroll->setObjectName(u"workOrderFormScroll"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 8, 0);
    layout->setSpacing(12);
    scroll->setWidget(body);
    contentLayout()->addWidget(scroll);

    m_error = new QLabel(body);
    m_error->setObjectName(u"workOrderFormError"_s);
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->setProperty("tone", u"error"_s);
    m_error->hide();
    layout->addWidget(m_error);

    m_customerPicker = picker(u"workOrderCustomerPicker"_s, body);
    m_customerPicker->setPlaceholderText(u"Müşteri seçin"_s);
    m_customerPicker->setEnabled(!isEdit());
    layout->addWidget(new FormField(m_customerPicker, u"Müşteri *"_s));
    connect(m_customerPicker, &QComboBox::activated, this, [this](int index) {
        m_customerId = valueOf(m_customerPicker, index);
        m_siteId.reset();
        m_assetIds.clear();
        redraw();
    });

    m_sitePicker = picker(u"workOrderSitePicker"_s, body);
    m_sitePicker->setPlaceholderText(u"Tesis seçin"_s);
    m_sitePicker->setEnabled(!isEdit());
    layout->addWidget(new FormField(m_sitePicker, u"Tesis / Şube *"_s));
    connect(m_sitePicker, &QComboBox::activated, this, [this](int index) {
        m_siteId = valueOf(m_sitePicker, index);
        m_assetIds.clear();
        redraw();
    });

    m_assetSection = new QWidget(body);
    auto *assetLayout = new QVBoxLayout(m_assetSection);
    assetLayout->setContentsMargins(0, 0, 0, 0);
    auto *assetHeading = new QLabel(u"İlgili Cihazlar (İsteğe bağlı)"_s, m_assetSection);
    assetHeading->setTextFormat(Qt::PlainText);
    AppTheme::light().applyTextStyle(assetHeading, TextStyle::TitleMedium);
    assetLayout->addWidget(assetHeading);
    m_assetChips = new QWidget(m_assetSection);
    m_assetChips->setObjectName(u"workOrderAssetChips"_s);
    // A chosen chip is filled, as a selected filter chip is.
    m_assetChips->setStyleSheet(u"QPushButton:checked { background-color: %1; color: %2; }"_s.arg(
        cssColor(QColor::fromRgba(palette::teal)), cssColor(QColor::fromRgba(palette::white))));
    new FlowLayout(m_assetChips);
    assetLayout->addWidget(m_assetChips);
    layout->addWidget(m_assetSection);

    m_titleField = new FormField(u"İş Emri Başlığı *"_s, body);
    m_titleField->lineEdit()->setObjectName(u"workOrderTitleField"_s);
    m_titleField->setText(edited ? edited->title : QString());
    layout->addWidget(m_titleField);

    m_serviceTypePicker = picker(u"workOrderServiceTypePicker"_s, body);
    for (const WorkOrderServiceType type : { WorkOrderServiceType::fault,
             WorkOrderServiceType::installation, WorkOrderServiceType::maintenance,
             WorkOrderServiceType::survey, WorkOrderServiceType::technicalSupport,
             WorkOrderServiceType::warranty, WorkOrderServiceType::other })
        m_serviceTypePicker->addItem(workOrderServiceTypeLabel(type), int(type));
    m_serviceTypePicker->setCurrentIndex(m_serviceTypePicker->findData(
        int(edited ? edited->serviceType : WorkOrderServiceType::fault)));
    m_priorityPicker = picker(u"workOrderPriorityPicker"_s, body);
    for (const WorkOrderPriority priority : { WorkOrderPriority::low, WorkOrderPriority::normal,
             WorkOrderPriority::high, WorkOrderPriority::urgent })
        m_priorityPicker->addItem(workOrderPriorityLabel(priority), int(priority));
    m_priorityPicker->setCurrentIndex(
        m_priorityPicker->findData(int(edited ? edited->priority : WorkOrderPriority::normal)));
    layout->addWidget(sideBySide(new FormField(m_serviceTypePicker, u"Servis Türü"_s),
        new FormField(m_priorityPicker, u"Öncelik"_s), body));

    m_fault = multiLine(u"workOrderFaultField"_s, edited ? edited->faultDescription : QString(), 3);
    layout->addWidget(new FormField(m_fault, u"Arıza Bildirimi ve Açıklama"_s, body));

    const QColor iconColour = QColor::fromRgba(palette::navy);
    m_startButton = new QPushButton(body);
    m_startButton->setObjectName(u"workOrderPlannedStartButton"_s);
    m_startButton->setAccessibleName(u"Planlanan Başlangıç"_s);
    m_startButton->setAutoDefault(false);
    m_startButton->setIcon(materialIcon(u"calendar_today", iconColour, 18));
    setButtonVariant(m_startButton, ButtonVariant::Outlined);
    m_endButton = new QPushButton(body);
    m_endButton->setObjectName(u"workOrderPlannedEndButton"_s);
    m_endButton->setAccessibleName(u"Planlanan Bitiş"_s);
    m_endButton->setAutoDefault(false);
    m_endButton->setIcon(materialIcon(u"schedule", iconColour, 18));
    setButtonVariant(m_endButton, ButtonVariant::Outlined);
    connect(m_startButton, &QPushButton::clicked, this, [this] { pickPlanned(false); });
    connect(m_endButton, &QPushButton::clicked, this, [this] { pickPlanned(true); });
    layout->addWidget(sideBySide(m_startButton, m_endButton, body));

    if (!isEdit()) {
        m_employeePicker = picker(u"workOrderEmployeePicker"_s, body);
        m_teamPicker = picker(u"workOrderTeamPicker"_s, body);
        connect(m_employeePicker, &QComboBox::activated, this,
            [this](int index) { m_employeeId = valueOf(m_employeePicker, index); });
        connect(m_teamPicker, &QComboBox::activated, this,
            [this](int index) { m_teamId = valueOf(m_teamPicker, index); });
        layout->addWidget(
            sideBySide(new FormField(m_employeePicker, u"Teknisyen Ata (İsteğe bağlı)"_s),
                new FormField(m_teamPicker, u"Ekip Ata (İsteğe bağlı)"_s), body));
    }

    m_estimatedFee = new FormField(u"Tahmini Servis Ücreti (₺)"_s);
    m_estimatedFee->lineEdit()->setObjectName(u"workOrderEstimatedFeeField"_s);
    m_estimatedFee->setText(feeFieldText(edited ? edited->estimatedFeeKurus : std::nullopt));
    if (isEdit()) {
        m_actualFee = new FormField(u"Gerçekleşen Ücret (₺)"_s);
        m_actualFee->lineEdit()->setObjectName(u"workOrderActualFeeField"_s);
        m_actualFee->setText(feeFieldText(edited->actualFeeKurus));
    }
    layout->addWidget(sideBySide(m_estimatedFee, m_actualFee, body));

    if (isEdit()) {
        m_workPerformed = multiLine(u"workOrderWorkPerformedField"_s, edited->workPerformed, 2);
        layout->addWidget(new FormField(m_workPerformed, u"Yapılan İşlemler"_s, body));
    }
    m_notes = multiLine(u"workOrderNotesField"_s, edited ? edited->internalNotes : QString(), 2);
    layout->addWidget(new FormField(m_notes, u"Dahili Ofis Notları"_s, body));
    layout->addStretch(1);

    m_buttons = addFormSaveButtons(this, u"workOrderCancelButton"_s, u"workOrderSaveButton"_s);
    connect(m_buttons.save, &QPushButton::clicked, this, &WorkOrderFormDialog::submit);

    // The offers follow the other areas' lists while the dialog is open.
    // The offers follow the other areas' lists while the dialog is open.
    if (m_screens.customers)
        connect(m_screens.customers, &ListNotifier::changed, this, &WorkOrderFormDialog::redraw);
    if (m_screens.sites)
        connect(m_screens.sites, &ListNotifier::changed, this, &WorkOrderFormDialog::redraw);
    if (m_screens.assets)
        connect(m_screens.assets, &ListNotifier::changed, this, &WorkOrderFormDialog::redraw);
    if (m_screens.employees)
        connect(m_screens.employees, &ListNotifier::changed, this, &WorkOrderFormDialog::redraw);
    if (m_screens.teams)
        connect(m_screens.teams, &TeamController::changed, this, &WorkOrderFormDialog::redraw);

    keepDialogFitted(
        this, scroll, DialogFit { .maxCardWidth = kContentWidth + cardHorizontalPadding });
    redraw();
}

WorkOrderFormDialog::~WorkOrderFormDialog() = default;

void WorkOrderFormDialog::redraw()
{
    setComboEntries(m_customerPicker, offeredCustomers(m_screens.customers));
    selectComboValue(m_customerPicker, comboValue(m_customerId));
    setComboEntries(m_sitePicker, offeredSites(m_screens.sites, m_customerId));
    selectComboValue(m_sitePicker, comboValue(m_siteId));
    redrawAssetChips();
    if (m_employeePicker) {
        ComboEntries employees { { u"Atanmadı"_s, QVariant() } };
        employees += offeredTechnicians(m_screens.employees);
        setComboEntries(m_employeePicker, employees);
        selectComboValue(m_employeePicker, comboValue(m_employeeId));
        if (m_employeePicker->currentIndex() < 0 && !m_employeeId)
            m_employeePicker->setCurrentIndex(0);
        ComboEntries teams { { u"Atanmadı"_s, QVariant() } };
        teams += offeredTeams(m_screens.teams);
        setComboEntries(m_teamPicker, teams);
        selectComboValue(m_teamPicker, comboValue(m_teamId));
        if (m_teamPicker->currentIndex() < 0 && !m_teamId)
            m_teamPicker->setCurrentIndex(0);
    }
    m_startButton->setText(m_plannedStart ? plannedDateTimeText(m_plannedStart->toDateTime())
                                          : u"Planlanan Başlangıç"_s);
    m_endButton->setText(
        m_plannedEnd ? plannedDateTimeText(m_plannedEnd->toDateTime()) : u"Planlanan Bitiş"_s);
}

void WorkOrderFormDialog::redrawAssetChips()
{
    const ComboEntries offered = offeredAssets(m_screens.assets, m_siteId);
    m_assetSection->setVisible(!offered.isEmpty());
    const QList<QPushButton *> chips
        = m_assetChips->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly);
    bool same = chips.size() == offered.size();
    for (qsizetype i = 0; same && i < chips.size(); ++i) {
        same = chips[i]->property("assetId").toString() == offered[i].second.toString()
            && chips[i]->property("entryText").toString() == offered[i].first;
    }
    if (!same) {
        qDeleteAll(chips);
        for (const auto &[text, id] : offered) {
            auto *chip = new QPushButton(screenText(text), m_assetChips);
            chip->setObjectName(u"workOrderAssetChip"_s);
            chip->setProperty("assetId", id);
            chip->setProperty("entryText", text);
            chip->setCheckable(true);
            chip->setAutoDefault(false);
            setButtonVariant(chip, ButtonVariant::Outlined);
            const QString assetId = id.toString();
            connect(chip, &QPushButton::toggled, this, [this, assetId](bool selected) {
                if (selected && !m_assetIds.contains(assetId))
                    m_assetIds.append(assetId);
                else if (!selected)
                    m_assetIds.removeAll(assetId);
            });
            m_assetChips->layout()->addWidget(chip);
        }
    }
    for (QPushButton *chip :
        m_assetChips->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly)) {
        const QSignalBlocker quiet(chip);
        chip->setChecked(m_assetIds.contains(chip->property("assetId").toString()));
    }
}

void WorkOrderFormDialog::pickPlanned(bool end)
{
    if (m_picking || m_saving)
        return;
    runPick(end);
}

QCoro::Task<void> WorkOrderFormDialog::runPick(bool end)
{
    const Lifetime alive(this);
    m_picking = true;
    std::optional<QDateTime> initial;
    // The end starts from the planned start while it has no value of its own.
    const std::optional<IsoTimestamp> from = end && m_plannedEnd ? m_plannedEnd : m_plannedStart;
    if (from)
        initial = from->toDateTime().toLocalTime();
    QCoro::Task<std::optional<QDateTime>> picked = pickPlannedDateTime(this, initial);
    const std::optional<QDateTime> chosen = co_await std::move(picked);
    if (!alive)
        co_return;
    m_picking = false;
    if (!chosen)
        co_return;
    (end ? m_plannedEnd : m_plannedStart) = IsoTimestamp::fromDateTime(*chosen);
    redraw();
}

void WorkOrderFormDialog::showError(const std::optional<QString> &text)
{
    m_error->setText(text.value_or(QString()));
    m_error->setVisible(text.has_value());
}

void WorkOrderFormDialog::submit()
{
    if (m_saving)
        return;
    if (m_titleField->text().trimmed().isEmpty()) {
        m_titleField->setMessage(u"Başlık zorunludur."_s);
        return;
    }
    m_titleField->clearMessage();
    if (!m_customerId || !m_siteId) {
        showError(u"Müşteri ve tesis seçimi zorunludur."_s);
        return;
    }
    const FeeEntry estimated = parseFeeEntry(m_estimatedFee->text());
    const FeeEntry actual = m_actualFee ? parseFeeEntry(m_actualFee->text()) : FeeEntry {};
    if (!estimated.valid || !actual.valid) {
        showError(u"Geçerli bir servis ücreti girin."_s);
        return;
    }
    showError(std::nullopt);
    setSaving(true);
    runSave();
}

QCoro::Task<void> WorkOrderFormDialog::runSave()
{
    const Lifetime alive(this);
    QPointer<WorkOrderController> controller = m_screens.workOrders;
    const FeeEntry estimated = parseFeeEntry(m_estimatedFee->text());
    const auto serviceType = WorkOrderServiceType(m_serviceTypePicker->currentData().toInt());
    const auto priority = WorkOrderPriority(m_priorityPicker->currentData().toInt());
    std::optional<QString> failure;
    std::optional<WorkOrder> saved;
    try {
        if (!controller)
            throw StateFailure(u"İş emirleri kullanılamıyor."_s);
        if (m_order) {
            UpdateWorkOrderInput input;
            input.id = (*m_order)->id;
            input.expectedVersion = (*m_order)->version;
            input.assetIds = m_assetIds;
            input.title = m_titleField->text().trimmed();
            input.faultDescription = m_fault->toPlainText().trimmed();
            input.serviceType = serviceType;
            input.priority = priority;
            input.plannedStartAt = m_plannedStart;
            input.clearPlannedStartAt = !m_plannedStart;
            input.plannedEndAt = m_plannedEnd;
            input.clearPlannedEndAt = !m_plannedEnd;
            input.workPerformed = m_workPerformed->toPlainText().trimmed();
            input.internalNotes = m_notes->toPlainText().trimmed();
            input.estimatedFeeKurus = estimated.kurus;
            input.clearEstimatedFee = !estimated.kurus;
            input.actualFeeKurus = parseFeeEntry(m_actualFee->text()).kurus;
            input.clearActualFee = !input.actualFeeKurus;
            QCoro::Task<WorkOrder> call = controller->update(std::move(input));
            saved = co_await std::move(call);
        } else {
            CreateWorkOrderInput input;
            input.customerId = *m_customerId;
            input.siteId = *m_siteId;
            input.assetIds = m_assetIds;
            input.title = m_titleField->text().trimmed();
            input.faultDescription = m_fault->toPlainText().trimmed();
            input.serviceType = serviceType;
            input.priority = priority;
            input.plannedStartAt = m_plannedStart;
            input.plannedEndAt = m_plannedEnd;
            input.assignedEmployeeId = m_employeeId;
            input.assignedTeamId = m_teamId;
            input.internalNotes = m_notes->toPlainText().trimmed();
            input.estimatedFeeKurus = estimated.kurus;
            QCoro::Task<WorkOrder> call = controller->create(std::move(input));
            saved = co_await std::move(call);
        }
    } catch (const Failure &e) {
        failure = e.text();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!alive || !isVisible())
        co_return;
    setSaving(false);
    if (saved) {
        m_saved = saved;
        accept();
        co_return;
    }
    showError(failure);
}

void WorkOrderFormDialog::setSaving(bool saving)
{
    m_saving = saving;
    showFormSaving(this, m_buttons, saving);
    if (!saving)
        return;
    m_buttons.save->setText(u"Kaydediliyor…"_s);
}

} // namespace tavrino
