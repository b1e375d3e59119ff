/*
 * Offers the staff who can join a team and sends the chosen one to the team controller. The
 * constructor builds the form and fills the drop-down once; a user's choice lands in m_selected,
 * which together with m_saving decides what the buttons allow. A click on the add button goes
 * through add() into the coroutine runAdd(), which either closes the dialog or shows the failure.
 * Both controllers are held weakly, so they may go away while the dialog is open.
 */
#include "features/teams/presentation/widgets/team_member_dialog.h"

#include "core/utils/detached.h"
#include "core/utils/failures.h"
#include "core/utils/write_outcome.h"
#include "core/widgets/combo_entries.h"
#include "core/widgets/dialog_fit.h"
#include "core/widgets/form_field.h"
#include "core/widgets/message_bar.h"
#include "features/employees/application/employee_controller.h"
#include "features/teams/application/team_controller.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// Upper limit of the drop-down's width. The fitting callback sets min(420, width - 8): a width of
// 300 gives 292, a width of 500 stays at 420.
constexpr int kFieldWidth = 420;
constexpr int kWindowMargin = 16;

} // namespace

TeamMemberDialog::TeamMemberDialog(
    QString teamId, TeamController *teams, EmployeeController *employees, QWidget *parent)
    : OutsideClickDialog(parent, u"Ekip üyesi ekle"_s)
    , m_teamId(std::move(teamId))
    , m_teams(teams)
    , m_employees(employees)
{
    setObjectName(u"teamMemberDialog"_s);
    m_employeeBox = new QComboBox;
    m_employeeBox->setObjectName(u"teamMemberField"_s);
    m_employeeBox->setFixedWidth(kFieldWidth);
    // Long names are cut with an ellipsis rather than widening the dialog.
    m_employeeBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The size hint follows these 20 characters, not the longest entry.
    m_employeeBox->setMinimumContentsLength(20);
    m_employeeBox->view()->setTextElideMode(Qt::ElideRight);
    m_employeeBox->setPlaceholderText(u"Personel seçin"_s);
    auto *body = new QWidget;
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 4, 0, 0);
    bodyLayout->addWidget(new FormField(m_employeeBox, u"Aktif personel"_s));
    bodyLayout->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(u"teamMemberScroll"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    scroll->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget() switches this property on for its widget, so it has to be switched
    // off after that call.
    body->setAutoFillBackground(false);
    contentLayout()->addWidget(scroll, 1);
    fillEmployees();
    // activated fires for a user's choice only, so setting the index in code leaves m_selected as
    // it is. An entry with null data counts as no choice.
    connect(m_employeeBox, &QComboBox::activated, this, [this](int index) {
        const QVariant value = m_employeeBox->itemData(index);
        m_selected = value.isNull() ? std::nullopt : std::optional<QString>(value.toString());
        updateButtons();
    });

    m_cancel = addRejectButton(u"Vazgeç"_s);
    m_cancel->setObjectName(u"teamMemberCancelButton"_s);
    m_add = addButton(u"Üyeyi ekle"_s, ButtonVariant::Filled);
    m_add->setObjectName(u"teamMemberAddButton"_s);
    connect(m_add, &QPushButton::clicked, this, &TeamMemberDialog::add);
    // Needs both buttons to exist, since it sets the state of each.
    updateButtons();
    // The drop-down narrows with a window narrower than it.
    keepDialogFitted(this, scroll,
        DialogFit { kFieldWidth + cardHorizontalPadding + 8, kWindowMargin, kWindowMargin },
        [this](int width) { m_employeeBox->setFixedWidth(std::min(kFieldWidth, width - 8)); });
}

// Current members are gathered into a set of ids first, so each employee needs one lookup. If
// either controller is gone the list stays empty.
void TeamMemberDialog::fillEmployees()
{
    ComboEntries entries;
    if (m_teams && m_employees) {
        QSet<QString> members;
        for (const Employee &member : m_teams->membersFor(m_teamId))
            members.insert(member.id());
        for (const Employee &employee : m_employees->employees()) {
            if (!employee.isActive() || employee.isArchived() || members.contains(employee.id()))
                continue;
            entries.append(
                { employee.fullName() + u" · "_s + employee.employeeCode(), employee.id() });
        }
    }
    setComboEntries(m_employeeBox, entries);
    // No entry is selected at start, in line with the empty m_selected; the placeholder shows
    // meanwhile.
    m_employeeBox->setCurrentIndex(-1);
}

void TeamMemberDialog::add()
{
    if (m_saving || !m_selected || !m_teams)
        return;
    // Set before the task is made: a QCoro task runs at once up to its first suspension, and one
    // that ended there would otherwise have its setSaving(false) overwritten.
    setSaving(true);
    runDetached(runAdd(*m_selected));
}

// Takes the id by value, so it lives in the coroutine frame and a different choice made during the
// save doesn't affect it.
QCoro::Task<void> TeamMemberDialog::runAdd(QString employeeId)
{
    const Lifetime alive(this);
    const QPointer<TeamController> teams = m_teams;
    const QString teamId = m_teamId;
    QString failure;
    try {
        if (!teams)
            throw StateFailure(u"Ekip listesi kapandı."_s);
        QCoro::Task<TeamMembership> call = teams->addMember(teamId, employeeId);
        co_await std::move(call);
    } catch (...) {
        failure = writeFailureText(u"Ekip üyesi eklenemedi: "_s, std::current_exception());
    }
    // The dialog may have been destroyed during the await; no member may be touched before this
    // check.
    if (!alive)
        co_return;
    setSaving(false);
    // Already closed by the user: there is nothing left to accept, and no place for a message.
    if (!isVisible())
        co_return;
    if (failure.isEmpty())
        accept();
    else
        MessageBar::show(this, failure);
}

void TeamMemberDialog::setSaving(bool saving)
{
    m_saving = saving;
    m_add->setText(saving ? u"Ekleniyor"_s : u"Üyeyi ekle"_s);
    setCloseOnEscape(!saving);
    updateButtons();
}

void TeamMemberDialog::updateButtons()
{
    m_add->setEnabled(m_selected.has_value() && !m_saving);
    m_cancel->setEnabled(!m_saving);
}

} // namespace tavrino
