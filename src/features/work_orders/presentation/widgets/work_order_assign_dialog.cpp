/*
 * Lets the user assign an order to an employee, a team or both, and sends the choice to the
 * work-order controller. The selection lives in m_employeeId and m_teamId, not in the combo boxes,
 * which redraw() refills from the employee and team controllers whenever these report a change.
 * submit() checks the selection and locks the dialog, then runSubmit() makes the call. Success
 * stores the returned order and accepts the dialog; a failure shows its text and lets the user try
 * again.
 */
#include "features/work_orders/presentation/widgets/work_order_assign_dialog.h"

#include "core/utils/bidi_text.h"
#include "core/utils/coroutines.h"
#include "core/utils/failures.h"
#include "core/widgets/combo_entries.h"
#include "core/widgets/form_field.h"
#include "features/employees/application/employee_controller.h"
#include "features/teams/application/team_controller.h"
#include "features/work_orders/application/work_order_controller.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr int kContentWidth = 460;

// The entry of an assignee the order holds but the list no longer offers.
QString heldEntryText(const std::optional<QString> &name, const QString &id)
{
    return (name && !name->isEmpty() ? *name : id) + u" (mevcut atama)"_s;
}

QComboBox *picker(const QString &objectName, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(objectName);
    // The width follows a fixed minimum length and not the longest entry, so a long name cannot
    // stretch the dialog.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(10);
    return combo;
}

// The "Seçilmedi" entry carries no value, which reads as an empty string and so becomes no id.
std::optional<QString> idAt(QComboBox *combo, int index)
{
    const QString id = combo->itemData(index).toString();
    return id.isEmpty() ? std::nullopt : std::optional(id);
}

} // namespace

// The title is taken from `order` before it is moved into m_order; the initial selection then has
// to come from m_order. The dialog thus opens on the order's present assignees.
WorkOrderAssignDialog::WorkOrderAssignDialog(
    WorkOrderScreens screens, WorkOrder order, QWidget *parent)
    : OutsideClickDialog(parent, u"Görevlendirme · "_s + screenText(order->workOrderCode))
    , m_screens(screens)
    , m_order(std::move(order))
    , m_employeeId(m_order->assignedEmployeeId)
    , m_teamId(m_order->assignedTeamId)
{
    setObjectName(u"workOrderAssignDialog"_s);
    setContentWidth(kContentWidth);

    m_error = new QLabel(content());
    m_error->setObjectName(u"assignError"_s);
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->setProperty("tone", u"error"_s);
    m_error->hide();
    contentLayout()->addWidget(m_error);

    m_employeePicker = picker(u"assignEmployeePicker"_s, content());
    contentLayout()->addWidget(new FormField(m_employeePicker, u"Saha Personeli"_s));
    m_teamPicker = picker(u"assignTeamPicker"_s, content());
    contentLayout()->addWidget(new FormField(m_teamPicker, u"Ekip"_s));
    m_note = new QPlainTextEdit(content());
    m_note->setObjectName(u"assignNoteField"_s);
    m_note->setTabChangesFocus(true);
    // Height for about two lines: with a line spacing of 16 this gives 16 * 2 + 18 = 50 pixels.
    m_note->setFixedHeight(m_note->fontMetrics().lineSpacing() * 2 + 18);
    contentLayout()->addWidget(new FormField(m_note, u"Görevlendirme Notu"_s));

    // `activated` fires on a user's choice and not when code refills the box, so redraw() cannot
    // overwrite the stored selection by way of these handlers.
    connect(m_employeePicker, &QComboBox::activated, this,
        [this](int index) { m_employeeId = idAt(m_employeePicker, index); });
    connect(m_teamPicker, &QComboBox::activated, this,
        [this](int index) { m_teamId = idAt(m_teamPicker, index); });

    m_cancel = addRejectButton(u"Vazgeç"_s);
    m_cancel->setObjectName(u"assignCancelButton"_s);
    m_submit = addButton(u"Görevlendir"_s, ButtonVariant::Filled);
    m_submit->setObjectName(u"assignSubmitButton"_s);
    connect(m_submit, &QPushButton::clicked, this, &WorkOrderAssignDialog::submit);

    if (m_screens.employees)
        connect(m_screens.employees, &ListNotifier::changed, this, &WorkOrderAssignDialog::redraw);
    if (m_screens.teams)
        connect(m_screens.teams, &TeamController::changed, this, &WorkOrderAssignDialog::redraw);
    redraw();
}

// Rebuilds both boxes from the current lists and selects the stored ids again. With a controller
// absent, its box offers "Seçilmedi" and, if there is one, the held assignee.
void WorkOrderAssignDialog::redraw()
{
    ComboEntries employees { { u"Seçilmedi"_s, QVariant() } };
    bool employeeOffered = false;
    if (m_screens.employees) {
        for (const Employee &employee : m_screens.employees->employees()) {
            const bool fieldRole = employee.role() == EmployeeRole::teamLeader
                || employee.role() == EmployeeRole::technician;
            // Only active, unarchived team leaders and technicians are offered; an assignee who no
            // longer qualifies is added back below.
            if (!fieldRole || !employee.isActive() || employee.isArchived())
                continue;
            employees.append({ employee.employeeCode() + u" · "_s + employee.fullName() + u" ("_s
                    + employeeAvailabilityLabel(employee.availability()) + u')',
                employee.id() });
            employeeOffered = employeeOffered || employee.id() == m_employeeId;
        }
    }
    if (m_employeeId && !employeeOffered) {
        // The order knows the name of its own assignee only. If that one is no longer offered, the
        // entry shows the name; if the user picked "e2" and it then left the list, the entry reads
        // "e2 (mevcut atama)".
        const std::optional<QString> name = m_employeeId == m_order->assignedEmployeeId
            ? m_order->assignedEmployeeName
            : std::nullopt;
        // Index 1 places it directly after "Seçilmedi", ahead of the offered employees.
        employees.insert(1, { heldEntryText(name, *m_employeeId), *m_employeeId });
    }
    setComboEntries(m_employeePicker, employees);
    selectComboValue(m_employeePicker, m_employeeId ? QVariant(*m_employeeId) : QVariant());

    ComboEntries teams { { u"Seçilmedi"_s, QVariant() } };
    bool teamOffered = false;
    if (m_screens.teams) {
        for (const Team &team : m_screens.teams->teams()) {
            if (!team.isOpen())
                continue;
            teams.append({ team.teamCode() + u" · "_s + team.name(), team.id() });
            teamOffered = teamOffered || team.id() == m_teamId;
        }
    }
    // Same rule as for employees: a closed team stays selected if the order holds it, so that
    // submitting without touching this box does not drop it.
    if (m_teamId && !teamOffered) {
        const std::optional<QString> name
            = m_teamId == m_order->assignedTeamId ? m_order->assignedTeamName : std::nullopt;
        teams.insert(1, { heldEntryText(name, *m_teamId), *m_teamId });
    }
    setComboEntries(m_teamPicker, teams);
    selectComboValue(m_teamPicker, m_teamId ? QVariant(*m_teamId) : QVariant());
}

void WorkOrderAssignDialog::submit()
{
    if (m_saving)
        return;
    // Either one is enough, and both may be sent together; with neither, nothing is sent and the
    // dialog stays open.
    if (!m_employeeId && !m_teamId) {
        m_error->setText(u"En az bir personel veya ekip seçin."_s);
        m_error->show();
        return;
    }
    m_error->hide();
    setSaving(true);
    runSubmit();
}

// Everything the call needs is copied into locals first, so it works with the values as they stood
// at the click. A missing controller is thrown as a failure to take the same path as a failed
// call.
QCoro::Task<void> WorkOrderAssignDialog::runSubmit()
{
    const Lifetime alive(this);
    QPointer<WorkOrderController> controller = m_screens.workOrders;
    const QString id = m_order->id;
    const qint64 version = m_order->version;
    const QString note = m_note->toPlainText().trimmed();
    const std::optional<QString> employeeId = m_employeeId;
    const std::optional<QString> teamId = m_teamId;
    std::optional<WorkOrder> assigned;
    QString failure;
    try {
        if (!controller)
            throw StateFailure(u"İş emirleri kullanılamıyor."_s);
        QCoro::Task<WorkOrder> call = controller->assign(id, employeeId, version, note, teamId);
        assigned = co_await std::move(call);
    } catch (const Failure &e) {
        failure = e.text();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    // After the wait the dialog may be destroyed or no longer showing; the outcome is then dropped
    // without touching it.
    if (!alive || !isVisible())
        co_return;
    setSaving(false);
    if (assigned) {
        // Stored before accept(), because showAssignDialog() reads it once the dialog has
        // finished.
        m_assigned = assigned;
        accept();
        co_return;
    }
    m_error->setText(failure);
    m_error->show();
}

// While the call runs, the buttons, Escape and outside clicks are all off, so the user cannot send
// twice or close the dialog by these means before the answer arrives.
void WorkOrderAssignDialog::setSaving(bool saving)
{
    m_saving = saving;
    m_submit->setEnabled(!saving);
    m_cancel->setEnabled(!saving);
    setCloseOnEscape(!saving);
    setCloseOnOutsideClick(!saving);
    m_submit->setText(saving ? u"Atanıyor…"_s : u"Görevlendir"_s);
}

} // namespace tavrino
