/*
 * Builds the staff form, checks its text on save and hands a finished record to the submit
 * callback. The constructor copies the edited record into widgets, with the text fields kept in a
 * hash by key; validation, record building and error display all look them up there. Skills and
 * working days live in two member lists that their chips change on each toggle. A save runs in
 * order: check the fields, lock the form, build the record, await the callback, then unlock and
 * either close or show the failure.
 */
#include "features/employees/presentation/widgets/employee_form_dialog.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/utils/bidi_text.h"
#include "core/utils/detached.h"
#include "core/utils/field_errors.h"
#include "core/utils/iso_date_time.h"
#include "core/utils/write_outcome.h"
#include "core/widgets/dialog_fit.h"
#include "core/widgets/field_grid.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/form_field.h"
#include "core/widgets/message_bar.h"
#include "core/widgets/text_label.h"
#include "features/employees/application/employee_controller.h"
#include "features/employees/domain/services/employee_validation_service.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr int kTwoColumnsFrom = 640;
constexpr int kMaxCardWidth = 920;
constexpr int kWindowMargin = 14;

// Only the first letter changes case, so "workingHours" keeps its inner capital and becomes
// "employeeWorkingHoursField".
QString objectNameOf(const QString &key)
{
    return u"employee"_s + key.left(1).toUpper() + key.mid(1) + u"Field"_s;
}

// Where a failure the repository names by its record member shows in the form.
QString formKeyOf(const QString &recordKey)
{
    if (recordKey == u"employmentStartDate")
        return u"startDate"_s;
    if (recordKey == u"employmentEndDate")
        return u"endDate"_s;
    // Other names are the same in the record and the form. A name the form has no field for passes
    // through too, and showFieldErrors() then finds nothing for it.
    return recordKey;
}

// Zero padding gives each part a fixed width: 5 March 2024 becomes "2024-03-05". No date gives
// empty text, which parsedDate() turns back into no date.
QString dateText(const std::optional<QDateTime> &value)
{
    if (!value)
        return {};
    const QDate day = localCalendarDay(*value);
    return u"%1-%2-%3"_s.arg(day.year(), 4, 10, QChar(u'0'))
        .arg(day.month(), 2, 10, QChar(u'0'))
        .arg(day.day(), 2, 10, QChar(u'0'));
}

std::optional<QDateTime> parsedDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : parseIsoDateTime(trimmed);
}

QPushButton *chip(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setCheckable(true);
    // Inside a dialog a push button is auto-default unless told otherwise, and Enter in a text
    // field could then toggle a chip.
    button->setAutoDefault(false);
    setButtonVariant(button, ButtonVariant::Outlined);
    return button;
}

// A selected chip reads as the filled kind.
void showChipState(QPushButton *button)
{
    setButtonVariant(button, button->isChecked() ? ButtonVariant::Tonal : ButtonVariant::Outlined);
}

} // namespace

// Blank text passes, because the phone is optional. checkFields() takes an empty result as a pass,
// so a message must never be empty for bad text.
QString EmployeeFormDialog::phoneMessage(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() || EmployeeValidationService::isValidPhone(trimmed)
        ? QString()
        : u"Geçerli telefon girin."_s;
}

QString EmployeeFormDialog::emailMessage(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() || EmployeeValidationService::isValidEmail(trimmed)
        ? QString()
        : u"Geçerli e-posta adresi girin."_s;
}

// Uses the same parser and trimming as parsedDate(), so text that passes here gives
// buildEmployee() a date, or none when blank.
QString EmployeeFormDialog::dateMessage(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() || parseIsoDateTime(trimmed) ? QString()
                                                          : u"YYYY-AA-GG biçiminde tarih girin."_s;
}

// The base class is initialised first, so the title tests `employee` before the member initialiser
// moves it away.
EmployeeFormDialog::EmployeeFormDialog(EmployeeController *controller,
    std::optional<Employee> employee, Submit onSubmit, QWidget *parent)
    : OutsideClickDialog(parent, employee ? u"Personeli düzenle"_s : u"Yeni personel"_s)
    , m_controller(controller)
    , m_employee(std::move(employee))
    , m_onSubmit(std::move(onSubmit))
{
    setObjectName(u"employeeFormDialog"_s);
    setCloseOnOutsideClick(false);
    setCloseButtonVisible(true);
    closeButton()->setObjectName(u"employeeCloseButton"_s);

    auto *note = wrappedTextLabel(
        u"Personel kaydı kullanıcı hesabı oluşturmaz; hassas kişisel bilgi girmeyin."_s,
        TextStyle::BodySmall, content());
    note->setObjectName(u"employeeFormNote"_s);
    note->setProperty("tone", u"secondary"_s);
    contentLayout()->addWidget(note);

    // Points into the member, since the parameter has been moved from by now. Null means a new
    // record, and each field below then takes its default.
    const Employee *edited = m_employee ? &*m_employee : nullptr;
    const auto text = [edited](const QString &(Employee::*getter)() const) {
        return edited ? (edited->*getter)() : QString();
    };
    // Must come before skillChips() and dayChips(), which read these lists to decide which chips
    // start selected. For a new record both stay empty.
    if (edited) {
        m_skillIds = edited->skillIds();
        m_workingDays = edited->workingDays();
    }

    auto *scroll = new QScrollArea;
    scroll->setObjectName(u"employeeFormScroll"_s);
    // Lets the form follow the viewport's width, so the section grids are laid out for the room
    // there is.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *form = new QWidget;
    m_body = new QVBoxLayout(form);
    m_body->setContentsMargins(0, 8, 8, 0);
    m_body->setSpacing(14);
    scroll->setWidget(form);
    scroll->viewport()->setAutoFillBackground(false);
    // setWidget() switches on the form's own background fill, so this has to come after it.
    form->setAutoFillBackground(false);

    FieldGrid *general = sectionGrid();
    general->addField(addTextField(u"firstName"_s, u"Ad *"_s, text(&Employee::firstName)));
    general->addField(addTextField(u"lastName"_s, u"Soyad *"_s, text(&Employee::lastName)));
    general->addField(addTextField(u"jobTitle"_s, u"Görev"_s, text(&Employee::jobTitle)));
    general->addField(addTextField(u"department"_s, u"Departman"_s, text(&Employee::department)));
    m_role = new QComboBox;
    m_role->setObjectName(u"employeeRoleField"_s);
    // The enum value is stored as item data and buildEmployee() reads it back, so neither the
    // order of the roles nor their labels affect what is saved.
    for (const EmployeeRole role : allEmployeeRoles())
        m_role->addItem(employeeRoleLabel(role), int(role));
    m_role->setCurrentIndex(
        m_role->findData(int(edited ? edited->role() : EmployeeRole::technician)));
    general->addField(new FormField(m_role, u"Personel rolü *"_s));
    m_body->addWidget(section(u"Genel bilgiler"_s, general));

    FieldGrid *contact = sectionGrid();
    contact->addField(addTextField(u"phone"_s, u"Telefon"_s, text(&Employee::phone)));
    contact->addField(addTextField(
        u"alternativePhone"_s, u"Alternatif telefon"_s, text(&Employee::alternativePhone)));
    contact->addField(addTextField(u"email"_s, u"E-posta"_s, text(&Employee::email)));
    // The hints only steer on-screen keyboards; pasted or typed text can still hold anything, so
    // checkFields() tests it. The lookup needs the fields to be added first.
    for (const QString &key : { u"phone"_s, u"alternativePhone"_s })
        m_fields[key]->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_fields[u"email"_s]->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    m_body->addWidget(section(u"İletişim bilgileri"_s, contact));

    m_body->addWidget(section(u"Uzmanlık alanları"_s, skillChips()));

    auto *days = new QWidget;
    auto *daysLayout = new QVBoxLayout(days);
    daysLayout->setContentsMargins(0, 0, 0, 0);
    daysLayout->addWidget(dayChips());
    FieldGrid *hours = sectionGrid();
    // checkFields() does not test this text. If the save rejects it under the key "workingHours",
    // showFieldErrors() puts the message here.
    hours->addField(addTextField(u"workingHours"_s, u"Çalışma saatleri (SS:DD-SS:DD)"_s,
        edited ? edited->workingHours() : u"09:00-18:00"_s));
    daysLayout->addWidget(hours);
    m_body->addWidget(section(u"Çalışma günleri ve saatleri"_s, days));

    FieldGrid *state = sectionGrid();
    m_availability = new QComboBox;
    m_availability->setObjectName(u"employeeAvailabilityField"_s);
    for (const EmployeeAvailability availability : allEmployeeAvailabilities())
        m_availability->addItem(employeeAvailabilityLabel(availability), int(availability));
    m_availability->setCurrentIndex(m_availability->findData(
        int(edited ? edited->availability() : EmployeeAvailability::available)));
    state->addField(new FormField(m_availability, u"Müsaitlik"_s));
    state->addField(addTextField(u"startDate"_s, u"İşe giriş (YYYY-AA-GG)"_s,
        dateText(edited ? edited->employmentStartDate() : std::nullopt)));
    state->addField(addTextField(u"endDate"_s, u"İşten ayrılış (YYYY-AA-GG)"_s,
        dateText(edited ? edited->employmentEndDate() : std::nullopt)));
    m_active = new QCheckBox(u"Aktif personel"_s);
    m_active->setObjectName(u"employeeActiveSwitch"_s);
    m_active->setChecked(edited ? edited->isActive() : true);
    state->addField(m_active, true);
    m_body->addWidget(section(u"Personel durumu"_s, state));

    m_notes = new QPlainTextEdit;
    m_notes->setObjectName(objectNameOf(u"notes"_s));
    m_notes->setPlainText(text(&Employee::notes));
    // Tab moves on to the next control instead of writing a tab into the notes.
    m_notes->setTabChangesFocus(true);
    // Room for three lines plus 18 for the edges: a line spacing of 17 gives a height of 69.
    // Longer notes scroll inside the box.
    m_notes->setFixedHeight(m_notes->fontMetrics().lineSpacing() * 3 + 18);
    m_body->addWidget(section(u"Notlar"_s, new FormField(m_notes, u"Notlar"_s)));
    // Takes up spare height, so the sections stay together at the top.
    m_body->addStretch(1);
    contentLayout()->addWidget(scroll, 1);

    m_buttons = addFormSaveButtons(this, u"employeeCancelButton"_s, u"employeeSaveButton"_s);
    m_buttons.save->setIcon(materialIcon(u"check", QColor::fromRgba(palette::white), 18));
    connect(m_buttons.save, &QPushButton::clicked, this, &EmployeeFormDialog::save);

    keepDialogFitted(this, scroll, DialogFit { kMaxCardWidth, kWindowMargin, kWindowMargin });
}

// Registers the field under its key, which must be unique: a second insert would replace the first
// and leave that field unread. Role, availability and notes are not in the hash, so a failure that
// names one of them shows in the message bar alone.
FormField *EmployeeFormDialog::addTextField(
    const QString &key, const QString &label, const QString &value)
{
    auto *field = new FormField(label);
    field->lineEdit()->setObjectName(objectNameOf(key));
    field->setText(value);
    m_fields.insert(key, field);
    return field;
}

FieldGrid *EmployeeFormDialog::sectionGrid()
{
    auto *grid = new FieldGrid({ { kTwoColumnsFrom, 2 } });
    grid->setSpacing(16, 10);
    return grid;
}

QWidget *EmployeeFormDialog::section(const QString &title, QWidget *content)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto *heading = wrappedTextLabel(title, TextStyle::TitleMedium, box);
    heading->setObjectName(u"sectionTitle"_s);
    layout->addWidget(heading);
    content->setParent(box);
    layout->addWidget(content);
    return box;
}

// A held skill that the controller does not list, or any held skill when the controller is gone,
// gets no chip. Its id stays in m_skillIds all the same and is saved back.
QWidget *EmployeeFormDialog::skillChips()
{
    auto *box = new QWidget;
    auto *flow = new FlowLayout(box, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    const QList<EmployeeSkill> skills
        = m_controller ? m_controller->skills() : QList<EmployeeSkill>();
    for (const EmployeeSkill &skill : skills) {
        const bool selected = m_skillIds.contains(skill.id());
        // Archived skills appear only for a record that already holds them.
        if (skill.isArchived() && !selected)
            continue;
        QString text = screenText(skill.name());
        if (skill.isArchived())
            text += u" · Arşiv"_s;
        QPushButton *button = chip(text, u"skillChip"_s, box);
        button->setProperty("skillId", skill.id());
        button->setChecked(selected);
        // An archived skill can be kept but neither given nor taken here.
        button->setEnabled(!skill.isArchived());
        // Called by hand because setChecked() ran before the connection below, so its toggled
        // signal reached no one.
        showChipState(button);
        // `skill` refers into a list that is gone when this method returns, so the handler keeps
        // its own copy of the id.
        const QString id = skill.id();
        connect(button, &QPushButton::toggled, this, [this, button, id](bool on) {
            if (on && !m_skillIds.contains(id))
                m_skillIds.append(id);
            else if (!on)
                m_skillIds.removeAll(id);
            showChipState(button);
        });
        flow->addWidget(button);
    }
    return box;
}

// Days count from 1 to 7 and take their names from index day - 1, so day 3 uses index 2. Toggling
// keeps click order: with 1, 2, 3 held, switching 2 off and on again leaves 1, 3, 2.
QWidget *EmployeeFormDialog::dayChips()
{
    auto *box = new QWidget;
    auto *flow = new FlowLayout(box, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    const QStringList &names = workingDayShortNames();
    for (int day = 1; day <= 7; ++day) {
        QPushButton *button = chip(names.value(day - 1), u"dayChip"_s, box);
        button->setProperty("day", day);
        button->setChecked(m_workingDays.contains(day));
        showChipState(button);
        connect(button, &QPushButton::toggled, this, [this, button, day](bool on) {
            if (on && !m_workingDays.contains(day))
                m_workingDays.append(day);
            else if (!on)
                m_workingDays.removeAll(day);
            showChipState(button);
        });
        flow->addWidget(button);
    }
    return box;
}

// Works out all messages before showing them, so one attempt marks every bad field, not just the
// first.
bool EmployeeFormDialog::checkFields()
{
    const auto required = [](const FormField *field) {
        return field->text().trimmed().isEmpty() ? u"Bu alan zorunludur."_s : QString();
    };
    const QList<QPair<QString, QString>> checks = {
        { u"firstName"_s, required(m_fields[u"firstName"_s]) },
        { u"lastName"_s, required(m_fields[u"lastName"_s]) },
        { u"phone"_s, phoneMessage(m_fields[u"phone"_s]->text()) },
        { u"alternativePhone"_s, phoneMessage(m_fields[u"alternativePhone"_s]->text()) },
        { u"email"_s, emailMessage(m_fields[u"email"_s]->text()) },
        { u"startDate"_s, dateMessage(m_fields[u"startDate"_s]->text()) },
        { u"endDate"_s, dateMessage(m_fields[u"endDate"_s]->text()) },
    };
    // Clears all text fields, also those without a check here such as "jobTitle", which may still
    // show a message from an earlier failed save.
    for (FormField *field : std::as_const(m_fields))
        field->clearMessage();
    bool passed = true;
    for (const auto &[key, message] : checks) {
        m_fields[key]->setMessage(message);
        // Once false it stays false, while the loop goes on to set the remaining messages.
        passed = passed && message.isEmpty();
    }
    return passed;
}

// Expects checkFields() to have passed. An edited record keeps its id, code, creation time and
// archive time, so editing an archived one leaves it archived; a new record has an empty id and
// code.
Employee EmployeeFormDialog::buildEmployee() const
{
    // Read once, so a new record's createdAt and updatedAt are equal.
    const QDateTime now = QDateTime::currentDateTime();
    // In a const method the hash's [] gives a null pointer for an unknown key, so each key used
    // below must match one given to addTextField().
    const auto field = [this](const QString &key) { return m_fields[key]->text().trimmed(); };
    EmployeeFields f;
    f.id = m_employee ? m_employee->id() : QString();
    f.employeeCode = m_employee ? m_employee->employeeCode() : QString();
    // Forms never link a user account, also when the edited record has one.
    f.userId = std::nullopt;
    f.firstName = field(u"firstName"_s);
    f.lastName = field(u"lastName"_s);
    f.phone = field(u"phone"_s);
    f.alternativePhone = field(u"alternativePhone"_s);
    f.email = field(u"email"_s);
    f.jobTitle = field(u"jobTitle"_s);
    f.department = field(u"department"_s);
    f.role = EmployeeRole(m_role->currentData().toInt());
    f.skillIds = m_skillIds;
    f.availability = EmployeeAvailability(m_availability->currentData().toInt());
    f.employmentStartDate = parsedDate(field(u"startDate"_s));
    f.employmentEndDate = parsedDate(field(u"endDate"_s));
    f.workingDays = m_workingDays;
    f.workingHours = field(u"workingHours"_s);
    f.notes = m_notes->toPlainText().trimmed();
    f.isActive = m_active->isChecked();
    f.createdAt = m_employee ? m_employee->createdAt() : now;
    f.updatedAt = now;
    f.archivedAt = m_employee ? m_employee->archivedAt() : std::nullopt;
    return Employee(std::move(f));
}

// The saving flag is tested first, so a repeated click neither checks the fields again nor clears
// their messages.
void EmployeeFormDialog::save()
{
    if (m_saving || !checkFields())
        return;
    // Set before the task is made: a QCoro task starts running at the call and may finish within
    // it, and locking afterwards would then leave the form locked.
    setSaving(true);
    runDetached(runSave(buildEmployee()));
}

// Takes the record by value, so it stays valid in the coroutine across the wait.
QCoro::Task<void> EmployeeFormDialog::runSave(Employee employee)
{
    const Lifetime alive(this);
    QString failure;
    QList<QPair<QString, QString>> fieldErrors;
    try {
        // The callback is called inside the try, so a failure thrown before there is a task to
        // await is also caught.
        QCoro::Task<void> submitted = m_onSubmit(std::move(employee));
        co_await std::move(submitted);
    } catch (const ValidationFailure &e) {
        // Copied out here, because the exception is gone once the handler ends.
        fieldErrors = e.errors().entries();
        failure = writeFailureText(u"Personel kaydedilemedi: "_s, std::current_exception());
    } catch (...) {
        failure = writeFailureText(u"Personel kaydedilemedi: "_s, std::current_exception());
    }
    // The dialog may have been deleted or hidden during the wait. `alive` has to be tested first,
    // as isVisible() needs an existing dialog.
    if (!alive || !isVisible())
        co_return;
    // Lifted on both outcomes: accept() has to close the form, and after a failure the user must
    // be able to save again.
    setSaving(false);
    if (failure.isEmpty()) {
        accept();
        co_return;
    }
    // Empty unless the failure was a ValidationFailure; other failures appear in the message bar
    // only.
    showFieldErrors(fieldErrors);
    MessageBar::show(this, failure);
}

// Translates each record name first, so an error for "employmentEndDate" lands under "endDate".
// value() gives null for a key without a field, and that error is skipped here.
void EmployeeFormDialog::showFieldErrors(const QList<QPair<QString, QString>> &errors)
{
    for (const auto &[key, message] : errors) {
        if (FormField *field = m_fields.value(formKeyOf(key)))
            field->setMessage(message);
    }
}

void EmployeeFormDialog::setSaving(bool saving)
{
    m_saving = saving;
    showFormSaving(this, m_buttons, saving);
}

} // namespace tavrino
