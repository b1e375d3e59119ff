/*
 * Collects the data of a new or existing site in a form of six sections and hands the finished
 * record to the submit callback. Whether m_site is set decides between editing and creating, in
 * the constructor as well as in checkFields and buildSite. A save runs through checkFields,
 * buildSite and the coroutine runSave, with m_saving blocking a second start; success closes the
 * dialog, and a failure message leaves it open with its input. Fields are first collected in
 * per-section item lists, from which arrange places them in one or two columns.
 */
#include "features/sites/presentation/pages/site_form_dialog.h"

#include "core/theme/material_icon.h"
#include "core/utils/detached.h"
#include "core/utils/failures.h"
#include "core/utils/write_outcome.h"
#include "core/widgets/dialog_fit.h"
#include "core/widgets/form_field.h"
#include "core/widgets/form_save_buttons.h"
#include "core/widgets/message_bar.h"
#include "features/customers/application/customer_controller.h"
#include "features/sites/domain/services/site_coordinates.h"
#include "features/sites/presentation/widgets/customer_picker.h"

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

// Compared with the width that keepDialogFitted passes to its callback; at 645 the fields stand in
// one column, at 646 in two.
constexpr int kTwoColumnsFrom = 646;
constexpr int kMaxWidth = 860;
constexpr int kWindowMargin = 14;

// An unset coordinate becomes an empty field, which coordinateOf turns back into an unset value on
// saving.
QString coordinateText(const std::optional<double> &value)
{
    return value ? site_coordinates::format(*value) : QString();
}

// Blank text means "no coordinate" and is settled before the parser sees it. Other text has
// already been through site_coordinates::check in checkFields by the time buildSite calls this.
std::optional<double> coordinateOf(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return site_coordinates::parse(text);
}

// An empty result means the number is accepted, which also clears an older message when it is
// passed to setMessage.
QString phoneMessage(const QString &text)
{
    return CustomerController::isValidPhone(text.trimmed()) ? QString()
                                                            : u"Geçerli bir telefon girin."_s;
}

} // namespace

// The title reads `site` before it is moved into m_site, which works because the base class is
// initialised before the members. Below this point use m_site; the parameter has been moved from.
SiteFormDialog::SiteFormDialog(QList<Customer> customers, Submit onSubmit,
    std::optional<CustomerSite> site, std::optional<QString> initialCustomerId, QWidget *parent)
    : OutsideClickDialog(parent, site ? u"Tesisi düzenle"_s : u"Yeni tesis"_s)
    , m_site(std::move(site))
    , m_onSubmit(std::move(onSubmit))
{
    setObjectName(u"siteFormDialog"_s);
    // A stray click beside the dialog must not throw away what was typed.
    setCloseOnOutsideClick(false);
    setCloseButtonVisible(true);
    closeButton()->setObjectName(u"siteCloseButton"_s);

    auto *hint = new QLabel(u"Zorunlu alanlar * ile işaretlenmiştir."_s);
    hint->setTextFormat(Qt::PlainText);
    AppTheme::light().applyTextStyle(hint, TextStyle::BodySmall);
    contentLayout()->addWidget(hint);

    auto *form = new QWidget;
    auto *formLayout = new QVBoxLayout(form);
    formLayout->setContentsMargins(0, 8, 8, 0);
    formLayout->setSpacing(14);
    // Takes a getter of CustomerSite and returns its value when editing, or an empty string for a
    // new site, so the fields below need no case of their own.
    const auto text = [this](QString (CustomerSite::*getter)() const) {
        return m_site ? ((*m_site).*getter)() : QString();
    };

    // The reference points into m_sections, and the next addSection may move the elements. Add all
    // items of a section before starting the next one, and do not use an earlier reference
    // afterwards.
    Section &general = addSection(form, u"apartment"_s, u"1. Genel bilgiler"_s);
    // An edited site's own customer wins; initialCustomerId is a preselection for new sites only.
    m_customer = new CustomerPicker(std::move(customers),
        m_site ? std::optional<QString>(m_site->customerId()) : std::move(initialCustomerId));
    m_customerField = new FormField(m_customer, u"Müşteri *"_s);
    if (m_site) {
        m_customer->lineEdit()->setEnabled(false);
        m_customerField->setHelperText(u"Tesisin bağlı olduğu müşteri değiştirilemez."_s);
    }
    // Added by hand, so this field is not in m_fields; messageOf therefore has a separate branch
    // for it.
    general.items.append({ m_customerField, false });
    m_name = lineField(general, u"siteNameField"_s, u"Tesis adı *"_s, text(&CustomerSite::name));
    m_type = new QComboBox;
    m_type->setObjectName(u"siteTypeField"_s);
    // The enum value travels as the item's data, so buildSite reads the type back independently of
    // the order in the list.
    for (const SiteType type : allSiteTypes())
        m_type->addItem(siteTypeLabel(type), int(type));
    // A new site starts as a branch.
    m_type->setCurrentIndex(m_type->findData(int(m_site ? m_site->siteType() : SiteType::branch)));
    general.items.append({ new FormField(m_type, u"Tesis türü *"_s), false });

    Section &contact = addSection(form, u"contact_phone"_s, u"2. Yetkili kişi ve iletişim"_s);
    m_contact = lineField(
        contact, u"siteContactField"_s, u"Yetkili kişi"_s, text(&CustomerSite::contactPerson));
    m_phone = lineField(contact, u"sitePhoneField"_s, u"Telefon"_s, text(&CustomerSite::phone));
    // Input hints steer on-screen keyboards and do not stop other characters from being typed or
    // pasted; checkFields does the actual test.
    m_phone->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_alternativePhone = lineField(contact, u"siteAlternativePhoneField"_s, u"Alternatif telefon"_s,
        text(&CustomerSite::alternativePhone));
    m_alternativePhone->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_email = lineField(contact, u"siteEmailField"_s, u"E-posta"_s, text(&CustomerSite::email));
    m_email->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);

    Section &address = addSection(form, u"location_on"_s, u"3. Adres ve konum"_s);
    // The default country is for new sites; an edited site shows its stored country even if that
    // is empty.
    m_country = lineField(
        address, u"siteCountryField"_s, u"Ülke"_s, m_site ? m_site->country() : u"Türkiye"_s);
    m_city = lineField(address, u"siteCityField"_s, u"İl"_s, text(&CustomerSite::city));
    m_district
        = lineField(address, u"siteDistrictField"_s, u"İlçe"_s, text(&CustomerSite::district));
    m_neighborhood = lineField(
        address, u"siteNeighborhoodField"_s, u"Mahalle"_s, text(&CustomerSite::neighborhood));
    // Both results are needed here: the form field carries the error message, and the editor
    // returned through the last argument holds the text. The other multi-line fields have no
    // check, so their returned field is ignored.
    m_addressField = textField(address, u"siteAddressField"_s, u"Açık adres *"_s,
        text(&CustomerSite::address), 2, &m_address);
    m_postalCode = lineField(
        address, u"sitePostalCodeField"_s, u"Posta kodu"_s, text(&CustomerSite::postalCode));
    m_postalCode->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    m_latitude = lineField(address, u"siteLatitudeField"_s, u"Enlem (isteğe bağlı)"_s,
        m_site ? coordinateText(m_site->latitude()) : QString());
    m_longitude = lineField(address, u"siteLongitudeField"_s, u"Boylam (isteğe bağlı)"_s,
        m_site ? coordinateText(m_site->longitude()) : QString());
    for (FormField *field : { m_latitude, m_longitude })
        field->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);

    Section &hours = addSection(form, u"schedule"_s, u"4. Çalışma saatleri"_s);
    textField(hours, u"siteWorkingHoursField"_s, u"Çalışma günleri ve saatleri"_s,
        text(&CustomerSite::workingHours), 2, &m_workingHours);

    Section &access = addSection(form, u"key"_s, u"5. Erişim talimatları"_s);
    textField(access, u"siteAccessInstructionsField"_s, u"Tesis erişim bilgileri"_s,
        text(&CustomerSite::accessInstructions), 3, &m_accessInstructions);
    auto *notice = new QFrame;
    notice->setObjectName(u"siteSecretsNotice"_s);
    notice->setStyleSheet(
        u"#siteSecretsNotice { background: #FFF4E0; border: 1px solid #F2C46D; border-radius: 8px; }"_s);
    auto *noticeLayout = new QHBoxLayout(notice);
    noticeLayout->setContentsMargins(10, 8, 10, 8);
    auto *noticeIcon = new QLabel(notice);
    noticeIcon->setPixmap(
        materialIcon(u"warning"_s, QColor::fromRgb(0xFFB26A00), 18).pixmap(18, 18));
    auto *noticeText = new QLabel(
        u"Parola, alarm kodu veya diğer hassas kimlik bilgilerini bu alanda saklamayın."_s, notice);
    noticeText->setTextFormat(Qt::PlainText);
    noticeText->setWordWrap(true);
    noticeText->setStyleSheet(u"color: #8A5300; background: transparent; border: none;"_s);
    noticeLayout->addWidget(noticeIcon, 0, Qt::AlignTop);
    noticeLayout->addWidget(noticeText, 1);
    // The notice joins the item list like a field and takes a whole row, so arrange keeps it below
    // the access text at either column count.
    access.items.append({ notice, true });

    Section &notes = addSection(form, u"build"_s, u"6. Teknik servis notları"_s);
    textField(notes, u"siteServiceNotesField"_s, u"Teknik servis için notlar"_s,
        text(&CustomerSite::serviceNotes), 4, &m_serviceNotes);
    formLayout->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(u"siteFormScroll"_s);
    // Lets the form follow the viewport's width; without it the form would keep its own size and
    // the columns would not adapt to the dialog.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(form);
    // With both backgrounds off, the dialog's own background shows between the section cards.
    scroll->viewport()->setAutoFillBackground(false);
    form->setAutoFillBackground(false);
    contentLayout()->addWidget(scroll, 1);
    // Until now the fields are merely listed, not placed. This has to come after the last item is
    // added, because a later one would stay out of its grid until the column count changes.
    arrange(2);

    m_buttons = addFormSaveButtons(this, u"siteCancelButton"_s, u"siteSaveButton"_s);
    connect(m_buttons.save, &QPushButton::clicked, this, &SiteFormDialog::save);

    // The window's width less 28, at most 860, and its height less 28; it follows the window.
    keepDialogFitted(this, scroll, DialogFit { kMaxWidth, kWindowMargin, kWindowMargin },
        [this](int width) { arrange(width >= kTwoColumnsFrom ? 2 : 1); });
}

// Appends a titled card to the form and returns its entry in m_sections. The form must already
// have its layout, and the cards appear in the order of the calls.
SiteFormDialog::Section &SiteFormDialog::addSection(
    QWidget *form, const QString &icon, const QString &title)
{
    auto *card = new QFrame(form);
    card->setObjectName(u"siteFormSection"_s);
    setCardStyle(card);
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 12, 16, 14);
    layout->setSpacing(10);
    auto *heading = new QHBoxLayout;
    auto *glyph = new QLabel(card);
    glyph->setPixmap(materialIcon(icon, QColor::fromRgba(palette::teal), 20).pixmap(20, 20));
    auto *label = new QLabel(title, card);
    label->setTextFormat(Qt::PlainText);
    AppTheme::light().applyTextStyle(label, TextStyle::TitleMedium);
    heading->addWidget(glyph);
    heading->addWidget(label, 1);
    layout->addLayout(heading);
    // The section is copied into the list, so its grid must be set before the append; the copy
    // then points to the same grid.
    Section section;
    section.grid = new QGridLayout;
    section.grid->setHorizontalSpacing(16);
    section.grid->setVerticalSpacing(8);
    layout->addLayout(section.grid);
    form->layout()->addWidget(card);
    m_sections.append(section);
    return m_sections.last();
}

// Registers the field twice: in the section for placement by arrange, and in m_fields for the
// search in messageOf.
FormField *SiteFormDialog::lineField(Section &section, const QString &objectName,
    const QString &label, const QString &value, bool full)
{
    auto *field = new FormField(label);
    field->lineEdit()->setObjectName(objectName);
    field->setText(value);
    section.items.append({ field, full });
    m_fields.append(field);
    return field;
}

// Writes the new editor to `*edit`, which must not be null, and returns the field around it. The
// item takes a whole row. The height is fixed from the font: with a line spacing of 16 and 4 lines
// it is 16 * 4 + 18 = 82. Tab moves on to the next field instead of inserting a tab character.
FormField *SiteFormDialog::textField(Section &section, const QString &objectName,
    const QString &label, const QString &value, int lines, QPlainTextEdit **edit)
{
    *edit = new QPlainTextEdit;
    (*edit)->setObjectName(objectName);
    (*edit)->setPlainText(value);
    (*edit)->setTabChangesFocus(true);
    (*edit)->setFixedHeight((*edit)->fontMetrics().lineSpacing() * lines + 18);
    auto *field = new FormField(*edit, label);
    section.items.append({ field, true });
    m_fields.append(field);
    return field;
}

// Places each section's items afresh, starting again at row 0. Two columns with the items half,
// half, half, full give (0,0), (0,1), (1,0), and then row 2 across both columns.
void SiteFormDialog::arrange(int columns)
{
    if (columns == m_columns)
        return;
    m_columns = columns;
    for (Section &section : m_sections) {
        // Takes the widgets out of the grid without deleting them, so they keep their text,
        // message and focus settings.
        for (const auto &item : std::as_const(section.items))
            section.grid->removeWidget(item.first);
        int row = 0;
        int column = 0;
        for (const auto &[widget, full] : std::as_const(section.items)) {
            if (full || columns == 1) {
                // Skips the rest of a half-filled row, so a full-width item does not land on top
                // of the field in column 0.
                if (column > 0)
                    ++row;
                section.grid->addWidget(widget, row++, 0, 1, columns);
                column = 0;
                continue;
            }
            section.grid->addWidget(widget, row, column);
            if (++column == columns) {
                column = 0;
                ++row;
            }
        }
        // Column 1 must lose its stretch in the one-column layout, or it would hold on to empty
        // space.
        for (int c = 0; c < 2; ++c)
            section.grid->setColumnStretch(c, c < columns ? 1 : 0);
    }
}

// Finds a field's message by the object name of its input. An unknown name gives the same empty
// result as a field without a message.
QString SiteFormDialog::messageOf(const QString &inputObjectName) const
{
    if (inputObjectName == u"siteCustomerField")
        return m_customerField->message();
    for (FormField *field : m_fields) {
        if (field->input() && field->input()->objectName() == inputObjectName)
            return field->message();
    }
    return {};
}

// Sets or clears the messages of all checked fields before deciding, so the user sees every
// problem at once and messages from an earlier attempt disappear.
bool SiteFormDialog::checkFields()
{
    const bool needsCustomer = !m_site && !m_customer->selectedId();
    m_customerField->setMessage(needsCustomer ? u"Müşteri seçimi zorunludur."_s : QString());
    m_name->setMessage(m_name->text().trimmed().isEmpty() ? u"Tesis adı zorunludur."_s : QString());
    m_phone->setMessage(phoneMessage(m_phone->text()));
    m_alternativePhone->setMessage(phoneMessage(m_alternativePhone->text()));
    m_email->setMessage(CustomerController::isValidEmail(m_email->text().trimmed())
            ? QString()
            : u"Geçerli bir e-posta girin."_s);
    m_addressField->setMessage(
        m_address->toPlainText().trimmed().isEmpty() ? u"Adres zorunludur."_s : QString());
    // The two coordinates are checked as a pair and share one message, which is why the loop below
    // tests the latitude alone.
    const QString coordinates = site_coordinates::check(m_latitude->text(), m_longitude->text());
    m_latitude->setMessage(coordinates);
    m_longitude->setMessage(coordinates);
    for (FormField *field : { m_customerField, m_name, m_phone, m_alternativePhone, m_email,
             m_addressField, m_latitude }) {
        if (field->hasMessage())
            return false;
    }
    return bool(m_customer->selectedId());
}

// Turns the form into a record and does no checking itself, so checkFields has to pass first. Text
// is trimmed at both ends.
CustomerSite SiteFormDialog::buildSite() const
{
    // Taken once, so a new site gets the same moment as its creation and update time.
    const QDateTime now = QDateTime::currentDateTime();
    CustomerSiteFields f;
    // A new site goes to the callback with an empty id and an empty code.
    f.id = m_site ? m_site->id() : QString();
    f.siteCode = m_site ? m_site->siteCode() : QString();
    // An edit keeps the site's customer, whether or not that customer is still listed.
    f.customerId = m_site ? m_site->customerId() : m_customer->selectedId().value_or(QString());
    f.name = m_name->text().trimmed();
    f.siteType = SiteType(m_type->currentData().toInt());
    f.contactPerson = m_contact->text().trimmed();
    f.phone = m_phone->text().trimmed();
    f.alternativePhone = m_alternativePhone->text().trimmed();
    f.email = m_email->text().trimmed();
    f.country = m_country->text().trimmed();
    f.city = m_city->text().trimmed();
    f.district = m_district->text().trimmed();
    f.neighborhood = m_neighborhood->text().trimmed();
    f.address = m_address->toPlainText().trimmed();
    f.postalCode = m_postalCode->text().trimmed();
    f.latitude = coordinateOf(m_latitude->text());
    f.longitude = coordinateOf(m_longitude->text());
    f.workingHours = m_workingHours->toPlainText().trimmed();
    f.accessInstructions = m_accessInstructions->toPlainText().trimmed();
    f.serviceNotes = m_serviceNotes->toPlainText().trimmed();
    // The form has no input for the active state, creation time or archive time. They are carried
    // over, or an edit would reactivate or unarchive the site.
    f.isActive = m_site ? m_site->isActive() : true;
    f.createdAt = m_site ? m_site->createdAt() : now;
    f.updatedAt = now;
    f.archivedAt = m_site ? m_site->archivedAt() : std::nullopt;
    return CustomerSite(std::move(f));
}

void SiteFormDialog::save()
{
    // The flag is tested first, so a click during a running save neither starts another one nor
    // touches the messages.
    if (m_saving || !checkFields())
        return;
    // Set before the task starts: runSave may finish without waiting and reset the flag, and
    // setting it afterwards would leave the dialog locked.
    setSaving(true);
    runDetached(runSave(buildSite()));
}

// Takes the site by value because a coroutine can outlive the caller's temporary.
QCoro::Task<void> SiteFormDialog::runSave(CustomerSite site)
{
    // Created before the first wait, since the dialog may be destroyed while the submit task is
    // running.
    const Lifetime alive(this);
    std::optional<QString> failure;
    // The callback is called inside the block too, so an exception thrown before it returns a task
    // is handled like one from the task itself.
    try {
        QCoro::Task<void> submitted = m_onSubmit(std::move(site));
        co_await std::move(submitted);
    } catch (...) {
        failure = writeFailureText(u"Tesis kaydedilemedi: "_s, std::current_exception());
    }
    // `alive` must be tested first: isVisible and all members below belong to the dialog, which
    // may be gone. A dialog hidden in the meantime gets neither accept nor a message.
    if (!alive || !isVisible())
        co_return;
    if (!failure) {
        // "Kaydediliyor" stays until the dialog is gone.
        accept();
        co_return;
    }
    // Unlocks the form before the message appears, so the user can correct the input and save
    // again.
    setSaving(false);
    MessageBar::show(this, *failure);
}

// Keeps the flag that save tests and the state shown on the buttons in step; change them together
// through here.
void SiteFormDialog::setSaving(bool saving)
{
    m_saving = saving;
    showFormSaving(this, m_buttons, saving);
}

} // namespace tavrino
