#pragma once

#include "core/widgets/form_save_buttons.h"
#include "core/widgets/outside_click_dialog.h"
#include "features/customers/domain/models/customer.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QComboBox;
class QGridLayout;
class QPlainTextEdit;
class QPushButton;

namespace tavrino {

class FormField;

// Creates a customer (without one) or edits the given one. Checks the fields on save, shows each
// message under its field, builds a fresh record and hands it to `onSubmit`; closes when that
// succeeds, stays open with the input and a message bar when it fails. A click outside never
// closes it; while saving nothing closes it.
//
// Object names: "customerNameField", "customerTypeField", "customerContactField",
// "customerPhoneField", "customerAlternativePhoneField", "customerEmailField",
// "customerTaxOfficeField", "customerTaxNumberField", "customerAddressField",
// "customerNotesField" (the inputs), "customerSaveButton", "customerCancelButton".
class CustomerFormDialog : public OutsideClickDialog {
    Q_OBJECT

public:
    // Builds the task of saving a record; called once per save.
    using Submit = std::function<QCoro::Task<void>(Customer)>;

    CustomerFormDialog(std::optional<Customer> customer, Submit onSubmit, QWidget *parent);

    bool isSaving() const { return m_saving; }
    // The form's checks, with the form's own texts; empty when the field passes.
    static QString phoneMessage(const QString &text);
    static QString emailMessage(const QString &text);

private:
    void save();
    bool checkFields();
    Customer buildCustomer() const;
    QCoro::Task<void> runSave(Customer customer);
    void setSaving(bool saving);
    void arrange(int columns);

    std::optional<Customer> m_customer;
    Submit m_onSubmit;
    QList<FormField *> m_fields;
    FormField *m_name = nullptr;
    QComboBox *m_type = nullptr;
    FormField *m_contact = nullptr;
    FormField *m_phone = nullptr;
    FormField *m_alternativePhone = nullptr;
    FormField *m_email = nullptr;
    FormField *m_taxOffice = nullptr;
    FormField *m_taxNumber = nullptr;
    QPlainTextEdit *m_address = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    QGridLayout *m_grid = nullptr;
    FormSaveButtons m_buttons;
    int m_columns = 0;
    bool m_saving = false;
};

} // namespace tavrino
