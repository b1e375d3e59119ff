#pragma once

#include "core/widgets/form_save_buttons.h"
#include "core/widgets/outside_click_dialog.h"
#include "features/customers/domain/models/customer.h"
#include "features/sites/domain/models/customer_site.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QComboBox;
class QGridLayout;
class QPlainTextEdit;
class QPushButton;

namespace tavrino {

class CustomerPicker;
class FormField;

// Creates a site (without one) or edits the given one, in six numbered sections. Checks the
// fields on save, shows each message under its field, builds a fresh record and hands it to
// `onSubmit`; closes when that succeeds, stays open with the input and a message bar ("Tesis
// kaydedilemedi: …") when it fails. A click outside never closes it; while saving nothing does.
// The customer of an existing site never changes.
//
// Object names: "siteNameField", "siteTypeField", "siteContactField", "sitePhoneField",
// "siteAlternativePhoneField", "siteEmailField", "siteCountryField", "siteCityField",
// "siteDistrictField", "siteNeighborhoodField", "siteAddressField", "sitePostalCodeField",
// "siteLatitudeField", "siteLongitudeField", "siteWorkingHoursField",
// "siteAccessInstructionsField", "siteServiceNotesField" (the inputs), "siteCustomerField",
// "siteSaveButton", "siteCancelButton", "siteCloseButton".
class SiteFormDialog : public OutsideClickDialog {
    Q_OBJECT

public:
    // Builds the task of saving a record; called once per save.
    using Submit = std::function<QCoro::Task<void>(CustomerSite)>;

    SiteFormDialog(QList<Customer> customers, Submit onSubmit, std::optional<CustomerSite> site,
        std::optional<QString> initialCustomerId, QWidget *parent);

    bool isSaving() const { return m_saving; }
    CustomerPicker *customerPicker() const { return m_customer; }
    // The message shown under a field after the last save; empty when it passed.
    QString messageOf(const QString &inputObjectName) const;

private:
    struct Section {
        QGridLayout *grid = nullptr;
        QList<QPair<QWidget *, bool>> items; // the item and whether it takes the whole row
    };
    Section &addSection(QWidget *form, const QString &icon, const QString &title);
    FormField *lineField(Section &section, const QString &objectName, const QString &label,
        const QString &value, bool full = false);
    FormField *textField(Section &section, const QString &objectName, const QString &label,
        const QString &value, int lines, QPlainTextEdit **edit);
    void save();
    bool checkFields();
    CustomerSite buildSite() const;
    QCoro::Task<void> runSave(CustomerSite site);
    void setSaving(bool saving);
    void arrange(int columns);

    std::optional<CustomerSite> m_site;
    Submit m_onSubmit;
    QList<Section> m_sections;
    QList<FormField *> m_fields;
    FormField *m_customerField = nullptr;
    CustomerPicker *m_customer = nullptr;
    FormField *m_name = nullptr;
    QComboBox *m_type = nullptr;
    FormField *m_contact = nullptr;
    FormField *m_phone = nullptr;
    FormField *m_alternativePhone = nullptr;
    FormField *m_email = nullptr;
    FormField *m_country = nullptr;
    FormField *m_city = nullptr;
    FormField *m_district = nullptr;
    FormField *m_neighborhood = nullptr;
    FormField *m_addressField = nullptr;
    QPlainTextEdit *m_address = nullptr;
    FormField *m_postalCode = nullptr;
    FormField *m_latitude = nullptr;
    FormField *m_longitude = nullptr;
    QPlainTextEdit *m_workingHours = nullptr;
    QPlainTextEdit *m_accessInstructions = nullptr;
    QPlainTextEdit *m_serviceNotes = nullptr;
    FormSaveButtons m_buttons;
    int m_columns = 0;
    bool m_saving = false;
};

} // namespace tavrino
