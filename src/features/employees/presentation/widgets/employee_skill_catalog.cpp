/*
 * Lists the skills by name and lets the user add, edit, archive or restore them. The controller's
 * changed signal leads to refresh(), which picks the loading, error or content view, and the rows
 * are redrawn only when the list to show differs from the one last drawn. Writes go to the
 * controller and do not touch the rows here; those follow with its next signal. Write callbacks
 * hold the controller weakly, and a failed archive or restore is reported in a message bar.
 */
#include "features/employees/presentation/widgets/employee_skill_catalog.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/utils/coroutines.h"
#include "core/utils/detached.h"
#include "core/utils/failures.h"
#include "core/utils/write_outcome.h"
#include "core/widgets/list_state_stack.h"
#include "core/widgets/message_bar.h"
#include "core/widgets/state_badge.h"
#include "core/widgets/text_label.h"
#include "features/employees/application/employee_controller.h"
#include "features/employees/presentation/widgets/employee_skill_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

EmployeeController *liveController(const QPointer<EmployeeController> &controller)
{
    if (!controller)
        throw StateFailure(u"Personel listesi kapandı."_s);
    return controller.data();
}

QCoro::Task<void> submitSkill(QPointer<EmployeeController> controller, EmployeeSkill skill)
{
    // The saved skill is dropped, as the dialog's callback returns no value.
    QCoro::Task<EmployeeSkill> call = liveController(controller)->saveSkill(std::move(skill));
    co_await std::move(call);
}

QLabel *plainLabel(const QString &text, TextStyle style, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // Names and descriptions are typed by users; as plain text, "<b>" shows as written and is not
    // read as markup.
    label->setTextFormat(Qt::PlainText);
    AppTheme::light().applyTextStyle(label, style);
    setScreenText(label, text);
    return label;
}

} // namespace

EmployeeSkillCatalog::EmployeeSkillCatalog(EmployeeController *controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    setObjectName(u"employeeSkillCatalog"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *top = new QWidget(this);
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(16, 14, 16, 14);
    auto *title = wrappedTextLabel(u"Uzmanlık kataloğu"_s, TextStyle::TitleMedium, top);
    title->setObjectName(u"skillCatalogTitle"_s);
    topLayout->addWidget(title, 1);
    m_showArchived = new QPushButton(u"Arşivlenenleri göster"_s, top);
    m_showArchived->setObjectName(u"showArchivedSkillsChip"_s);
    m_showArchived->setCheckable(true);
    m_showArchived->setAutoDefault(false);
    setButtonVariant(m_showArchived, ButtonVariant::Outlined);
    connect(m_showArchived, &QPushButton::toggled, this, [this](bool on) {
        setButtonVariant(m_showArchived, on ? ButtonVariant::Tonal : ButtonVariant::Outlined);
        // Only the choice of rows changes, so the loading or error view stays as it is if one is
        // showing.
        rebuildRows();
    });
    topLayout->addWidget(m_showArchived);
    auto *newButton = new QPushButton(u"Yeni uzmanlık"_s, top);
    newButton->setObjectName(u"newSkillButton"_s);
    newButton->setAutoDefault(false);
    newButton->setIcon(materialIcon(u"add", QColor::fromRgba(palette::white), 18));
    setButtonVariant(newButton, ButtonVariant::Filled);
    connect(newButton, &QPushButton::clicked, this, [this] { openDialog(std::nullopt); });
    topLayout->addWidget(newButton);
    layout->addWidget(top);
    layout->addWidget(makeDivider(this));

    m_state = new ListStateStack({ u"skillListSpinner"_s, u"skillLoadError"_s,
                                     u"skillLoadErrorText"_s, u"skillRetryButton"_s },
        {}, this);
    // Starts a load and does not wait for it; the view changes when the controller signals.
    connect(m_state, &ListStateStack::retryClicked, this, [this] {
        if (m_controller)
            runDetached(m_controller->load());
    });
    m_rows = new QWidget;
    m_rowsLayout = new QVBoxLayout(m_rows);
    m_rowsLayout->setContentsMargins(16, 8, 16, 8);
    m_rowsLayout->setSpacing(0);
    m_state->setContent(m_rows);
    layout->addWidget(m_state);

    connect(controller, &EmployeeController::changed, this, &EmployeeSkillCatalog::refresh);
    // The controller may have finished loading before the connection above, and then no signal
    // would come to fill the list.
    refresh();
}

// Filters into a new list, so sorting leaves the controller's own order alone. The sort is stable:
// skills with equal names keep the controller's order.
QList<EmployeeSkill> EmployeeSkillCatalog::shownSkills() const
{
    if (!m_controller)
        return {};
    QList<EmployeeSkill> shown;
    const bool withArchived = m_showArchived->isChecked();
    for (const EmployeeSkill &skill : m_controller->skills()) {
        if (withArchived || !skill.isArchived())
            shown.append(skill);
    }
    // By the characters' codes: upper case before lower case, Turkish letters after both.
    std::stable_sort(shown.begin(), shown.end(),
        [](const EmployeeSkill &a, const EmployeeSkill &b) { return a.name() < b.name(); });
    return shown;
}

void EmployeeSkillCatalog::refresh()
{
    if (!m_controller)
        return;
    // Loading comes before the error, so a retry shows the spinner even if the last error is still
    // set.
    if (m_controller->isLoading()) {
        m_state->showLoading();
    } else if (const std::optional<QString> &error = m_controller->errorMessage()) {
        m_state->showError(*error);
    } else {
        // The rows are brought up to date before the content view appears, so outdated ones are
        // not shown first.
        rebuildRows();
        m_state->showContent();
    }
}

void EmployeeSkillCatalog::rebuildRows()
{
    QList<EmployeeSkill> skills = shownSkills();
    // A signal that leaves this list unchanged keeps the existing row widgets.
    if (m_builtFor == skills)
        return;
    m_builtFor = skills;
    while (QLayoutItem *item = m_rowsLayout->takeAt(0)) {
        // A row may be the sender of what led here: it goes once control is back in the loop.
        if (QWidget *widget = item->widget()) {
            // Deletion waits for the event loop and the widget stays a child of m_rows until then,
            // so it is hidden now to keep it from showing among the new rows.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt() hands the item to the caller. Deleting it does not delete the widget it held.
        delete item;
    }
    if (skills.isEmpty()) {
        auto *empty = plainLabel(u"Gösterilecek uzmanlık yok."_s, TextStyle::BodyMedium, m_rows);
        empty->setObjectName(u"skillsEmptyText"_s);
        empty->setAlignment(Qt::AlignCenter);
        empty->setContentsMargins(0, 24, 0, 24);
        m_rowsLayout->addWidget(empty);
        // A child added to a parent that is already visible does not appear at once by itself.
        empty->show();
        return;
    }
    for (const EmployeeSkill &skill : skills) {
        auto *row = new QWidget(m_rows);
        row->setObjectName(u"skillRow"_s);
        row->setProperty("skillId", skill.id());
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 10, 0, 10);
        auto *icon = new QLabel(row);
        icon->setPixmap(materialIcon(u"build", QColor::fromRgba(palette::teal), 22).pixmap(22));
        rowLayout->addWidget(icon, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto *name = plainLabel(skill.name(), TextStyle::TitleMedium, row);
        name->setObjectName(u"skillRowName"_s);
        texts->addWidget(name);
        const QString description
            = skill.description().isEmpty() ? u"Açıklama eklenmemiş."_s : skill.description();
        auto *about = plainLabel(description, TextStyle::BodySmall, row);
        about->setObjectName(u"skillRowDescription"_s);
        about->setWordWrap(true);
        // Caps the description at two lines: a line spacing of 16 gives a maximum of 34. Text
        // beyond that is cut off.
        about->setMaximumHeight(about->fontMetrics().lineSpacing() * 2 + 2);
        texts->addWidget(about);
        rowLayout->addLayout(texts, 1);
        if (skill.isArchived()) {
            auto *chip = new StateBadge(u"Arşiv"_s, QColor::fromRgba(palette::grey), row);
            chip->setObjectName(u"skillArchivedChip"_s);
            rowLayout->addWidget(chip, 0, Qt::AlignVCenter);
        }
        auto *edit = new QToolButton(row);
        edit->setObjectName(u"skillEditButton"_s);
        edit->setToolTip(u"Düzenle"_s);
        edit->setAccessibleName(u"Düzenle"_s);
        edit->setIcon(materialIcon(u"edit", QColor::fromRgba(palette::grey), 20));
        // The handler copies the skill, as the loop's reference is gone by the time of a click. It
        // therefore opens the skill as it was when the row was built.
        connect(edit, &QToolButton::clicked, this, [this, skill] { openDialog(skill); });
        rowLayout->addWidget(edit, 0, Qt::AlignVCenter);
        // The text, the icon and archiveOrRestore() all go by the same archived flag, so the
        // button does what it says.
        auto *archive = new QPushButton(skill.isArchived() ? u"Geri yükle"_s : u"Arşivle"_s, row);
        archive->setObjectName(u"skillArchiveButton"_s);
        archive->setAutoDefault(false);
        archive->setIcon(materialIcon(
            skill.isArchived() ? u"restore" : u"archive", QColor::fromRgba(palette::teal), 18));
        setButtonVariant(archive, ButtonVariant::Text);
        connect(archive, &QPushButton::clicked, this, [this, skill] { archiveOrRestore(skill); });
        rowLayout->addWidget(archive, 0, Qt::AlignVCenter);
        m_rowsLayout->addWidget(row);
        row->show();
    }
}

// No skill means a new one. The callback captures the controller pointer and not the catalog, so
// saving does not depend on this widget.
void EmployeeSkillCatalog::openDialog(std::optional<EmployeeSkill> skill)
{
    if (!m_controller)
        return;
    const QPointer<EmployeeController> controller = m_controller;
    auto *dialog = new EmployeeSkillDialog(
        std::move(skill),
        [controller](EmployeeSkill s) { return submitSkill(controller, std::move(s)); }, this);
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog->open();
}

void EmployeeSkillCatalog::archiveOrRestore(const EmployeeSkill &skill)
{
    const QPointer<EmployeeController> controller = m_controller;
    // Copied because `skill` belongs to the button's handler, and the row may be deleted while the
    // call is still running.
    const QString id = skill.id();
    if (skill.isArchived())
        runDetached(runAndReport(
            [controller, id] { return liveController(controller)->restoreSkill(id); }));
    else
        runDetached(runAndReport(
            [controller, id] { return liveController(controller)->archiveSkill(id); }));
}

// Takes the action by value, so the function and the id it captured live in the coroutine until
// the call ends. Success shows nothing here.
QCoro::Task<void> EmployeeSkillCatalog::runAndReport(std::function<QCoro::Task<void>()> action)
{
    const Lifetime alive(this);
    try {
        // liveController() throws right in this call, before there is a task, so the call has to
        // be inside the try.
        QCoro::Task<void> running = action();
        co_await std::move(running);
    } catch (...) {
        const QString text
            = writeFailureText(u"Uzmanlık işlemi tamamlanamadı: "_s, std::current_exception());
        // The catalog may be gone after the wait, so `alive` is tested before isVisible(). A
        // failure while the catalog is hidden is not shown.
        if (alive && isVisible())
            MessageBar::show(this, text);
    }
}

} // namespace tavrino
