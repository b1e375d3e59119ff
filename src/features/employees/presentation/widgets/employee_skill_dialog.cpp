/*
 * Shows a form for one skill and hands the result to a submit coroutine supplied by the caller. A
 * click on the save button runs save(), which refuses an empty name, locks the dialog and starts
 * runSave() detached. runSave() awaits the submit function, unlocks the dialog and either accepts
 * it or shows the failure. m_saving changes only through setSaving(), which keeps the flag, the
 * buttons and the ways to close in step.
 */
#include "features/employees/presentation/widgets/employee_skill_dialog.h"

#include "core/utils/coroutines.h"
#include "core/utils/detached.h"
#include "core/utils/write_outcome.h"
#include "core/widgets/dialog_fit.h"
#include "core/widgets/form_field.h"
#include "core/widgets/message_bar.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr int kCardWidth = 430;

} // namespace

EmployeeSkillDialog::EmployeeSkillDialog(
    std::optional<EmployeeSkill> skill, Submit onSubmit, QWidget *parent)
    : OutsideClickDialog(parent, skill ? u"Uzmanlığı düzenle"_s : u"Yeni uzmanlık"_s)
    , m_skill(std::move(skill))
    , m_onSubmit(std::move(onSubmit))
{
    setObjectName(u"skillDialog"_s);
    m_name = new FormField(u"Uzmanlık adı *"_s);
    m_name->lineEdit()->setObjectName(u"skillNameField"_s);
    m_name->setText(m_skill ? m_skill->name() : QString());
    contentLayout()->addWidget(m_name);
    m_description = new QPlainTextEdit;
    m_description->setObjectName(u"skillDescriptionField"_s);
    m_description->setPlainText(m_skill ? m_skill->description() : QString());
    m_description->setTabChangesFocus(true);
    // Three text lines plus 18 pixels: a line spacing of 16 gives 16 * 3 + 18 = 66.
    m_description->setFixedHeight(m_description->fontMetrics().lineSpacing() * 3 + 18);
    contentLayout()->addWidget(new FormField(m_description, u"Açıklama"_s));

    m_cancel = addRejectButton(u"Vazgeç"_s);
    m_cancel->setObjectName(u"skillCancelButton"_s);
    m_save = addButton(u"Kaydet"_s, ButtonVariant::Filled);
    m_save->setObjectName(u"skillSaveButton"_s);
    connect(m_save, &QPushButton::clicked, this, &EmployeeSkillDialog::save);
    // 430 wide where the window has room, narrower with it while open.
    keepDialogFitted(this, nullptr, DialogFit { kCardWidth });
    // Runs once control is back in the event loop, after construction; the line edit as context
    // drops the call if it is destroyed first.
    QTimer::singleShot(0, m_name->lineEdit(), qOverload<>(&QWidget::setFocus));
}

// Only the name and description come from the fields. An edited skill keeps its id, active state
// and dates; a new one gets an empty id and the current time. The name is not checked here but in
// save().
EmployeeSkill EmployeeSkillDialog::builtSkill() const
{
    const QString name = m_name->text().trimmed();
    const QString description = m_description->toPlainText().trimmed();
    if (m_skill)
        return EmployeeSkill(m_skill->id(), name, description, m_skill->isActive(),
            m_skill->createdAt(), m_skill->archivedAt());
    return EmployeeSkill(
        QString(), name, description, true, QDateTime::currentDateTime(), std::nullopt);
}

void EmployeeSkillDialog::save()
{
    if (m_saving)
        return;
    if (m_name->text().trimmed().isEmpty()) {
        m_name->setMessage(u"Uzmanlık adı zorunludur."_s);
        return;
    }
    m_name->clearMessage();
    setSaving(true);
    // The skill is built before the first wait, so typing while the save runs does not change what
    // is submitted.
    runDetached(runSave(builtSkill()));
}

QCoro::Task<void> EmployeeSkillDialog::runSave(EmployeeSkill skill)
{
    // Taken before the wait because the dialog can be destroyed while the coroutine is suspended;
    // no member may be touched afterwards until this is checked.
    const Lifetime alive(this);
    QString failure;
    try {
        // The call sits inside the try as well, so an exception thrown before a task is returned
        // is reported like one from the wait.
        QCoro::Task<void> submitted = m_onSubmit(std::move(skill));
        co_await std::move(submitted);
    } catch (...) {
        failure = writeFailureText(u"Uzmanlık işlemi tamamlanamadı: "_s, std::current_exception());
    }
    if (!alive || !isVisible())
        co_return;
    setSaving(false);
    if (failure.isEmpty()) {
        accept();
        co_return;
    }
    MessageBar::show(this, failure);
}

void EmployeeSkillDialog::setSaving(bool saving)
{
    m_saving = saving;
    m_save->setEnabled(!saving);
    m_cancel->setEnabled(!saving);
    setCloseOnOutsideClick(!saving);
    setCloseOnEscape(!saving);
}

} // namespace tavrino
