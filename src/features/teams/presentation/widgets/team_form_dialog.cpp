/*
 * Edits a team's fields and sends the result through a submit function chosen by the opener, so
 * the same form serves creating and updating. The constructor fills the fields from the given
 * team, or leaves them blank for a new one. save() checks the name, buildTeam() gathers the
 * fields, and runSave() waits for the submit and closes the form or shows the failure. m_leader
 * holds the chosen leader apart from the combo box, and m_saving blocks a second save during the
 * first.
 */
#include "features/teams/presentation/widgets/team_form_dialog.h"

#include "core/utils/detached.h"
#include "core/utils/failures.h"
#include "core/utils/write_outcome.h"
#include "core/widgets/combo_entries.h"
#include "core/widgets/dialog_fit.h"
#include "core/widgets/form_field.h"
#include "core/widgets/message_bar.h"
#include "features/teams/application/team_controller.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr int kContentWidth = 480;
constexpr int kWindowMargin = 16;

// Called from the submit coroutines below, so the exception is kept in their task and comes out
// where runSave() awaits it.
TeamController *liveTeams(const QPointer<TeamController> &teams)
{
    if (!teams)
        throw StateFailure(u"Ekip listesi kapandı."_s);
    return teams.data();
}

// Drops the team that the controller returns, so that creating and updating both fit the Submit
// type. The guarded pointer is a parameter by value and stays valid in the coroutine's frame.
QCoro::Task<void> submitCreate(QPointer<TeamController> teams, Team team)
{
    QCoro::Task<Team> call = liveTeams(teams)->create(std::move(team));
    co_await std::move(call);
}

QCoro::Task<void> submitUpdate(QPointer<TeamController> teams, Team team)
{
    QCoro::Task<Team> call = liveTeams(teams)->update(std::move(team));
    co_await std::move(call);
}

} // namespace

TeamFormDialog::Submit TeamFormDialog::creating(QPointer<TeamController> teams)
{
    return [teams](Team team) { return submitCreate(teams, std::move(team)); };
}

TeamFormDialog::Submit TeamFormDialog::updating(QPointer<TeamController> teams)
{
    return [teams](Team team) { return submitUpdate(teams, std::move(team)); };
}

TeamFormDialog::TeamFormDialog(
    TeamController *teams, Submit onSubmit, std::optional<Team> team, QWidget *parent)
    : OutsideClickDialog(parent, team ? u"Ekibi düzenle"_s : u"Yeni ekip"_s)
    , m_teams(teams)
    , m_onSubmit(std::move(onSubmit))
    , m_team(std::move(team))
{
    setObjectName(u"teamFormDialog"_s);
    if (m_team)
        m_leader = m_team->leaderEmployeeId();

    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 4, 8, 0);
    column->setSpacing(10);
    m_name = new FormField(u"Ekip adı *"_s);
    m_name->lineEdit()->setObjectName(u"teamNameField"_s);
    m_name->setText(m_team ? m_team->name() : QString());
    column->addWidget(m_name);
    m_department = new FormField(u"Departman"_s);
    m_department->lineEdit()->setObjectName(u"teamDepartmentField"_s);
    m_department->setText(m_team ? m_team->department() : QString());
    column->addWidget(m_department);
    m_description = new QPlainTextEdit;
    m_description->setObjectName(u"teamDescriptionField"_s);
    m_description->setPlainText(m_team ? m_team->description() : QString());
    m_description->setTabChangesFocus(true);
    m_description->setFixedHeight(m_description->fontMetrics().lineSpacing() * 3 + 18);
    column->addWidget(new FormField(m_description, u"Açıklama"_s));
    // A new team has no members to choose a leader from, so it gets no box and m_leaderBox stays
    // null.
    if (m_team) {
        m_leaderBox = new QComboBox;
        m_leaderBox->setObjectName(u"teamLeaderField"_s);
        auto *leaderField = new FormField(m_leaderBox, u"Ekip lideri (isteğe bağlı)"_s);
        leaderField->setHelperText(u"Yalnız ekibin etkin üyeleri seçilebilir."_s);
        column->addWidget(leaderField);
        fillLeaders();
        // activated is emitted for a user's choice only, so filling and preselecting the box in
        // code leaves m_leader alone. The entry for no leader carries a null value, which becomes
        // an empty optional.
        connect(m_leaderBox, &QComboBox::activated, this, [this](int index) {
            const QVariant value = m_leaderBox->itemData(index);
            m_leader = value.isNull() ? std::nullopt : std::optional<QString>(value.toString());
        });
    }
    column->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(u"teamFormScroll"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(form);
    scroll->viewport()->setAutoFillBackground(false);
    form->setAutoFillBackground(false);
    contentLayout()->addWidget(scroll, 1);

    m_buttons = addFormSaveButtons(this, u"teamCancelButton"_s, u"teamSaveButton"_s);
    connect(m_buttons.save, &QPushButton::clicked, this, &TeamFormDialog::save);
    keepDialogFitted(this, scroll,
        DialogFit { kContentWidth + cardHorizontalPadding, kWindowMargin, kWindowMargin });
    // The zero timer puts off the focus until the event loop runs again, after the constructor has
    // finished. It is bound to the field and lapses if the field is deleted first.
    QTimer::singleShot(0, m_name->lineEdit(), qOverload<>(&QWidget::setFocus));
}

// Needs m_team, and so is called for an existing team only. Active, unarchived members are
// offered; a present leader outside that group is added at the end, marked "(etkin üye değil)",
// with a general name if the record is not found either.
void TeamFormDialog::fillLeaders()
{
    ComboEntries entries { { u"Lider atanmamış"_s, QVariant() } };
    bool leaderOffered = false;
    if (m_teams) {
        for (const Employee &member : m_teams->membersFor(m_team->id())) {
            if (!member.isActive() || member.isArchived())
                continue;
            entries.append({ member.fullName(), member.id() });
            leaderOffered = leaderOffered || member.id() == m_leader;
        }
    }
    if (m_leader && !leaderOffered) {
        // Saving sends this leader unless another entry is picked: show it rather than an empty
        // selection.
        const std::optional<Employee> known
            = m_teams ? m_teams->employeeFor(m_leader) : std::nullopt;
        const QString name = known ? known->fullName() : u"Bilinmeyen personel"_s;
        entries.append({ name + u" (etkin üye değil)"_s, *m_leader });
    }
    setComboEntries(m_leaderBox, entries);
    selectComboValue(m_leaderBox, m_leader ? QVariant(*m_leader) : QVariant());
}

// What the form does not show is carried over from the original: id, code, active state, creation
// and archive times. A new team has an empty id and code, is active and has no leader.
Team TeamFormDialog::buildTeam() const
{
    return Team(m_team ? m_team->id() : QString(), m_team ? m_team->teamCode() : QString(),
        m_name->text().trimmed(), m_description->toPlainText().trimmed(),
        m_department->text().trimmed(), m_team ? m_leader : std::nullopt,
        m_team ? m_team->isActive() : true,
        m_team ? m_team->createdAt() : QDateTime::currentDateTime(),
        m_team ? m_team->archivedAt() : std::nullopt);
}

void TeamFormDialog::save()
{
    if (m_saving)
        return;
    // The text is trimmed first, so a name of blanks counts as missing. An empty message clears
    // the one left by an earlier attempt.
    m_name->setMessage(m_name->text().trimmed().isEmpty() ? u"Ekip adı zorunludur."_s : QString());
    if (m_name->hasMessage())
        return;
    setSaving(true);
    // The team is built before the first wait, so what is sent is what stood in the fields at the
    // click.
    runDetached(runSave(buildTeam()));
}

QCoro::Task<void> TeamFormDialog::runSave(Team team)
{
    const Lifetime alive(this);
    QString failure;
    try {
        QCoro::Task<void> submitted = m_onSubmit(std::move(team));
        co_await std::move(submitted);
    } catch (...) {
        failure = writeFailureText(u"Ekip kaydedilemedi: "_s, std::current_exception());
    }
    if (!alive)
        co_return;
    setSaving(false);
    // The dialog may have been closed during the wait and still exist. It is then neither accepted
    // nor used to show a message.
    if (!isVisible())
        co_return;
    if (failure.isEmpty())
        accept();
    else
        MessageBar::show(this, failure);
}

void TeamFormDialog::setSaving(bool saving)
{
    m_saving = saving;
    showFormSaving(this, m_buttons, saving);
}

} // namespace tavrino
