/*
 * Builds the customer form and carries its input to the submit callback. The constructor fills the
 * fields from the given customer, or leaves them empty for a new one, and arrange() places them in
 * one or two columns as the width changes. A click on save goes through checkFields(), then
 * buildCustomer() turns the inputs into a record, and runSave() awaits the callback in a detached
 * task. m_saving spans that wait and keeps a second save from starting. The outcome either accepts
 * the dialog or appears as a message while the input stays.
 */
#include "features/customers/presentation/pages/customer_form_dialog.h"

#include "core/theme/material_icon.h"
#include "core/utils/detached.h"
#include "core/utils/write_outcome.h"
#include "core/widgets/dialog_fit.h"
#include "core/widgets/form_field.h"
#include "core/widgets/form_save_buttons.h"
#include "core/widgets/message_bar.h"
#include "features/customers/application/customer_code_conflict_exception.h"
#include "features/customers/application/customer_controller.h"
#include "features/customers/application/customer_validation_exception.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// The form has two columns from this width on: 640 gives two, 639 gives one.
constexpr int kTwoColumnsFrom = 640;
constexpr int kMaxFrameWidth = 820;
constexpr int kWindowMargin = 16;

// A plain text input with a fixed height for `lines` lines of its font plus 18 pixels: at a line
// spacing of 17, two lines give 17 * 2 + 18 = 52. Longer text scrolls inside it.
QPlainTextEdit *multiLine(const QString &objectName, const QString &text, int lines)
{
    auto *edit = new QPlainTextEdit;
    edit->setObjectName(objectName);
    edit->setPlainText(text);
    // Without this, Tab would insert a tab character and keyboard users could not move on to the
    // next field.
    edit->setTabChangesFocus(true);
    edit->setFixedHeight(edit->fontMetrics().lineSpacing() * lines + 18);
    return edit;
}

} // namespace

// Trims before checking, as buildCustomer() does before storing, so the text that is judged is the
// text that is saved.
QString CustomerFormDialog::phoneMessage(const QString &text)
{
    return CustomerController::isValidPhone(text.trimmed()) ? QString()
                                                            : u"Geçerli bir telefon girin."_s;
}

QString CustomerFormDialog::emailMessage(const QString &text)
{
    return CustomerController::isValidEmail(text.trimmed()) ? QString()
                                                            : u"Geçerli bir e-posta girin."_s;
}

// The base class is initialised first, so the title can still test `customer` before it is moved
// into m_customer. From then on only m_customer may be read.
CustomerFormDialog::CustomerFormDialog(
    std::optional<Customer> customer, Submit onSubmit, QWidget *parent)
    : OutsideClickDialog(parent, customer ? u"Müşteriyi düzenle"_s : u"Yeni müşteri"_s)
    , m_customer(std::move(customer))
    , m_onSubmit(std::move(onSubmit))
{
    setObjectName(u"customerFormDialog"_s);
    setCloseOnOutsideClick(false);
    setCloseButtonVisible(true);
    closeButton()->setObjectName(u"customerCloseButton"_s);

    auto *hint = new QLabel(u"Zorunlu alanlar * ile işaretlenmiştir."_s);
    hint->setTextFormat(Qt::PlainText);
    AppTheme::light().applyTextStyle(hint, TextStyle::BodySmall);
    contentLayout()->addWidget(hint);

    // Reads one text of the customer through a pointer to its getter, and gives an empty string
    // when a new customer is being created.
    const auto text
        = [this](auto getter) { return m_customer ? ((*m_customer).*getter)() : QString(); };
    // Appends to m_fields, so the order of these calls is the order on screen. arrange() relies on
    // it and expects the address and the notes to come last.
    const auto lineField
        = [this](const QString &objectName, const QString &label, const QString &value) {
              auto *field = new FormField(label);
              field->lineEdit()->setObjectName(objectName);
              field->setText(value);
              m_fields.append(field);
              return field;
          };
    m_name = lineField(u"customerNameField"_s, u"Müşteri adı *"_s, text(&Customer::name));
    m_type = new QComboBox;
    m_type->setObjectName(u"customerTypeField"_s);
    // Each entry carries its type as an int, which is looked up below and cast back in
    // buildCustomer(). The label is only for display, so its wording and the order of entries can
    // change freely.
    for (const CustomerType type : allCustomerTypes())
        m_type->addItem(customerTypeLabel(type), int(type));
    // A new customer starts as an individual.
    m_type->setCurrentIndex(
        m_type->findData(int(m_customer ? m_customer->customerType() : CustomerType::individual)));
    auto *typeField = new FormField(m_type, u"Müşteri türü *"_s);
    m_fields.append(typeField);
    m_contact
        = lineField(u"customerContactField"_s, u"Yetkili kişi"_s, text(&Customer::contactPerson));
    m_phone = lineField(u"customerPhoneField"_s, u"Telefon"_s, text(&Customer::phone));
    m_phone->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_alternativePhone = lineField(u"customerAlternativePhoneField"_s, u"Alternatif telefon"_s,
        text(&Customer::alternativePhone));
    m_alternativePhone->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_email = lineField(u"customerEmailField"_s, u"E-posta"_s, text(&Customer::email));
    m_email->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    m_taxOffice
        = lineField(u"customerTaxOfficeField"_s, u"Vergi dairesi"_s, text(&Customer::taxOffice));
    m_taxNumber
        = lineField(u"customerTaxNumberField"_s, u"Vergi numarası"_s, text(&Customer::taxNumber));
    m_taxNumber->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    m_address = multiLine(u"customerAddressField"_s, text(&Customer::billingAddress), 2);
    m_fields.append(new FormField(m_address, u"Fatura adresi"_s));
    m_notes = multiLine(u"customerNotesField"_s, text(&Customer::notes), 3);
    m_fields.append(new FormField(m_notes, u"Notlar"_s));

    auto *scroll = new QScrollArea;
    scroll->setObjectName(u"customerFormScroll"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *form = new QWidget;
    m_grid = new QGridLayout(form);
    m_grid->setContentsMargins(0, 8, 8, 0);
    m_grid->setHorizontalSpacing(16);
    m_grid->setVerticalSpacing(10);
    scroll->setWidget(form);
    // The card is white: neither the viewport nor the form paints the window colour over it.
    scroll->viewport()->setAutoFillBackground(false);
    form->setAutoFillBackground(false);
    contentLayout()->addWidget(scroll, 1);
    // m_columns is still 0 here, so this first call always lays the fields out.
    arrange(2);

    m_buttons = addFormSaveButtons(this, u"customerCancelButton"_s, u"customerSaveButton"_s);
    connect(m_buttons.save, &QPushButton::clicked, this, &CustomerFormDialog::save);

    // The frame is at most 820 wide and as high as the window less 32, and follows the window.
    keepDialogFitted(this, scroll, DialogFit { kMaxFrameWidth, kWindowMargin, kWindowMargin },
        [this](int width) { arrange(width >= kTwoColumnsFrom ? 2 : 1); });
}

// Moves the existing fields to other cells without recreating them, so the typed input survives a
// change of width. Calls that keep the column count return at once.
void CustomerFormDialog::arrange(int columns)
{
    if (columns == m_columns)
        return;
    m_columns = columns;
    for (FormField *field : std::as_const(m_fields))
        m_grid->removeWidget(field);
    // The address and the notes always take the whole width.
    const qsizetype paired = m_fields.size() - 2;
    // With eight paired fields and two columns, field 5 lands in row 5 / 2 = 2, column 5 % 2 = 1.
    // With one column it lands in row 5, column 0.
    for (qsizetype i = 0; i < paired; ++i)
        m_grid->addWidget(m_fields[i], int(i / columns), int(i % columns));
    // The first free row, rounded up so that a half-filled last row still counts: eight fields in
    // two columns give (8 + 1) / 2 = 4, so the address takes row 4 and the notes row 5.
    const int next = int((paired + columns - 1) / columns);
    m_grid->addWidget(m_fields[paired], next, 0, 1, columns);
    m_grid->addWidget(m_fields[paired + 1], next + 1, 0, 1, columns);
}

// Sets all four messages before looking at any of them, so the user sees every problem at once. A
// field that now passes gets an empty message, which clears the one from an earlier attempt.
bool CustomerFormDialog::checkFields()
{
    m_name->setMessage(
        m_name->text().trimmed().isEmpty() ? u"Müşteri adı zorunludur."_s : QString());
    m_phone->setMessage(phoneMessage(m_phone->text()));
    m_alternativePhone->setMessage(phoneMessage(m_alternativePhone->text()));
    m_email->setMessage(emailMessage(m_email->text()));
    for (FormField *field : { m_name, m_phone, m_alternativePhone, m_email }) {
        if (field->hasMessage())
            return false;
    }
    return true;
}

// Every text is trimmed. What the form does not show, such as the id, code, active state, creation
// and archive dates, is carried over from the edited customer, so saving does not reset it. A new
// customer gets an empty id and code and starts active.
Customer CustomerFormDialog::buildCustomer() const
{
    // Read once, so that both dates of a new customer are identical.
    const QDateTime now = QDateTime::currentDateTime();
    const auto type = CustomerType(m_type->currentData().toInt());
    return Customer(m_customer ? m_customer->id() : QString(),
        m_customer ? m_customer->customerCode() : QString(), type, m_name->text().trimmed(),
        m_contact->text().trimmed(), m_phone->text().trimmed(),
        m_alternativePhone->text().trimmed(), m_email->text().trimmed(),
        m_taxOffice->text().trimmed(), m_taxNumber->text().trimmed(),
        m_address->toPlainText().trimmed(), m_notes->toPlainText().trimmed(),
        m_customer ? m_customer->isActive() : true, m_customer ? m_customer->createdAt() : now, now,
        m_customer ? m_customer->archivedAt() : std::nullopt);
}

// Does nothing while a save is running or when a check fails, in which case the messages are
// already on the fields.
void CustomerFormDialog::save()
{
    if (m_saving || !checkFields())
        return;
    setSaving(true);
    runDetached(runSave(buildCustomer()));
}

// Takes the record by value because the coroutine can outlast the call in save() that started it.
QCoro::Task<void> CustomerFormDialog::runSave(Customer customer)
{
    const Lifetime alive(this);
    // Collects the text of any failure so that one place after the handlers decides how to end.
    // Empty means the save went through.
    QString failure;
    try {
        QCoro::Task<void> submitted = m_onSubmit(std::move(customer));
        co_await std::move(submitted);
    } catch (const CustomerValidationException &e) {
        failure = e.firstMessage();
    } catch (const CustomerCodeConflictException &e) {
        failure = e.text();
    } catch (...) {
        // Catches everything else, since this task runs detached and has no caller to handle an
        // exception.
        failure = writeFailureText(u"Müşteri kaydedilemedi: "_s, std::current_exception());
    }
    // The dialog may have been destroyed or hidden during the wait. `alive` is tested first
    // because isVisible() and everything below need the object to exist.
    if (!alive || !isVisible())
        co_return;
    // Ends the saving state before the outcome is shown, so that after a failure the user can
    // correct the input and save again.
    setSaving(false);
    if (failure.isEmpty())
        accept();
    else
        MessageBar::show(this, failure);
}

void CustomerFormDialog::setSaving(bool saving)
{
    m_saving = saving;
    showFormSaving(this, m_buttons, saving);
}

} // namespace tavrino
