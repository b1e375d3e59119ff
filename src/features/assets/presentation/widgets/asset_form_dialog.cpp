/*
 * Edits one device as a draft and hands it to the save callback. The chosen site, category and
 * status are kept in members, while texts and dates stay in their fields until draft() reads them.
 * A pick changes its member and calls redraw(), which refills the pickers from the members, shows
 * or hides the network section and recomputes the warnings. Saving runs from save() through
 * checkFields() and draft() to runSave(), which waits for the callback and then closes the dialog
 * or shows what was refused.
 */
#include "features/assets/presentation/widgets/asset_form_dialog.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/utils/bidi_text.h"
#include "core/utils/failures.h"
#include "core/utils/field_errors.h"
#include "core/utils/iso_timestamp.h"
#include "core/utils/write_outcome.h"
#include "core/widgets/combo_entries.h"
#include "core/widgets/field_grid.h"
#include "core/widgets/form_field.h"
#include "core/widgets/form_save_buttons.h"
#include "core/widgets/message_bar.h"
#include "core/widgets/text_label.h"
#include "features/assets/application/asset_controller.h"
#include "features/assets/domain/services/asset_validation_service.h"
#include "features/assets/presentation/widgets/asset_dialog_body.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr int kMaxWidth = 980;
constexpr int kTwoColumnsFrom = 700;

// Record keys of the controller's refusals → the form's own field keys.
const QHash<QString, QString> &fieldOfRecordKey()
{
    static const QHash<QString, QString> map = {
        { u"name"_s, u"name"_s },
        { u"ipAddress"_s, u"ip"_s },
        { u"macAddress"_s, u"mac"_s },
        { u"installationDate"_s, u"installation"_s },
        { u"warrantyEndDate"_s, u"warrantyEnd"_s },
        { u"nextMaintenanceDate"_s, u"nextMaintenance"_s },
    };
    return map;
}

// The starting text of a date field: the local calendar day padded with zeros, so month 3 and day
// 5 become "03" and "05". No date gives an empty text.
QString dayText(const std::optional<IsoTimestamp> &date)
{
    if (!date)
        return {};
    const QDate day = date->localDate();
    return QString::number(day.year()).rightJustified(4, u'0') + u'-'
        + QString::number(day.month()).rightJustified(2, u'0') + u'-'
        + QString::number(day.day()).rightJustified(2, u'0');
}

QPlainTextEdit *multiLine(const QString &objectName, const QString &text, int lines)
{
    auto *edit = new QPlainTextEdit;
    edit->setObjectName(objectName);
    edit->setPlainText(text);
    edit->setTabChangesFocus(true);
    // The height is fixed, so longer text scrolls inside the field. With a line spacing of 16, two
    // lines give 16 * 2 + 18 = 50 pixels.
    edit->setFixedHeight(edit->fontMetrics().lineSpacing() * lines + 18);
    return edit;
}

QLabel *noticeLabel(const QString &text, QRgb background, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(AppTheme::light().font(TextStyle::BodySmall));
    label->setStyleSheet(
        u"QLabel { background: %1; color: %2; border-radius: 8px; padding: 10px; }"_s.arg(
            cssColor(QColor::fromRgba(background)), cssColor(QColor::fromRgba(palette::navy))));
    return label;
}

// Decides which sites can be newly chosen. A site that is already chosen stays in the list even
// when it fails this test, see fillSitePicker().
bool isOpenSite(const CustomerSite &site)
{
    return site.isActive() && !site.isArchived();
}

} // namespace

// Returns an empty text when the input is acceptable, and a blank field is. The same parser is
// used by dateOf(), so a text that passes here also yields a date there.
QString AssetFormDialog::dateMessage(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || parseRecordTimestamp(trimmed))
        return {};
    return u"YYYY-AA-GG biçiminde tarih girin."_s;
}

// The title can still read `asset` because the base class is initialised before m_asset takes the
// value over. The body creates all fields first, connects the typing signals next and calls
// redraw() at the very end, since redraw() uses the pickers, the text fields and the warnings
// label.
AssetFormDialog::AssetFormDialog(AssetController *controller, Save onSave,
    std::optional<Asset> asset, std::optional<QString> initialSiteId, QWidget *parent)
    : OutsideClickDialog(parent, asset ? u"Cihazı düzenle"_s : u"Yeni cihaz"_s)
    , m_controller(controller)
    , m_onSave(std::move(onSave))
    , m_asset(std::move(asset))
{
    setObjectName(u"assetFormDialog"_s);
    setCloseOnOutsideClick(false);
    setCloseButtonVisible(true);
    closeButton()->setObjectName(u"assetCloseButton"_s);
    closeButton()->setToolTip(u"Kapat"_s);

    if (m_asset) {
        m_siteId = m_asset->siteId();
        m_category = m_asset->category();
        m_status = m_asset->status();
    } else {
        m_siteId = std::move(initialSiteId);
        // The id has to name a built-in category, as the result of the lookup is dereferenced
        // straight away.
        m_category = *findBuiltInCategory(u"ip_camera"_s);
    }

    auto *hint = new QLabel(u"Ağ adresleri isteğe bağlıdır. Parola veya alarm kodu saklamayın."_s);
    hint->setTextFormat(Qt::PlainText);
    hint->setWordWrap(true);
    AppTheme::light().applyTextStyle(hint, TextStyle::BodySmall);
    contentLayout()->addWidget(hint);

    const AssetDialogBody dialogBody = addAssetDialogBody(this, u"assetFormScroll"_s);
    QWidget *body = dialogBody.widget;
    QVBoxLayout *bodyLayout = dialogBody.layout;

    const Asset *edited = m_asset ? &*m_asset : nullptr;
    // Reads one text of the edited device, or gives an empty text for a new one, so both cases
    // share the field code below.
    const auto text = [edited](QString (Asset::*getter)() const) {
        return edited ? (edited->*getter)() : QString();
    };

    // 1. Customer and site.
    FieldGrid *grid = nullptr;
    // section() points `grid` at the new section's grid, and the same variable is reused for each
    // section. A field therefore lands in the section created last before its addField() call.
    bodyLayout->addWidget(section(u"1. Müşteri ve tesis seçimi"_s, &grid));
    m_customerPicker = picker(u"assetCustomerPicker"_s);
    m_customerField = new FormField(m_customerPicker, u"Müşteri *"_s);
    m_sitePicker = picker(u"assetSitePicker"_s);
    m_siteField = new FormField(m_sitePicker, u"Tesis *"_s);
    if (m_asset)
        m_siteField->setHelperText(u"Tesis değişikliği için cihaz transferini kullanın."_s);
    // An edit cannot move the device: both pickers are locked, and the helper text names the
    // transfer as the way to change the site.
    m_customerPicker->setEnabled(!m_asset);
    m_sitePicker->setEnabled(!m_asset);
    grid->addField(m_customerField);
    grid->addField(m_siteField);
    connect(m_customerPicker, &QComboBox::activated, this, [this](int index) {
        const QString customerId = m_customerPicker->itemData(index).toString();
        // Only the site is stored, and fillCustomerPicker() derives the customer from it. Picking
        // a customer therefore takes that customer's first open site, and the old site is dropped
        // first so that it cannot stay behind under another customer.
        m_siteId.reset();
        if (m_controller) {
            for (const CustomerSite &site : m_controller->sites()) {
                if (site.customerId() == customerId && isOpenSite(site)) {
                    m_siteId = site.id();
                    break;
                }
            }
        }
        redraw();
    });
    connect(m_sitePicker, &QComboBox::activated, this, [this](int index) {
        m_siteId = m_sitePicker->itemData(index).toString();
        redraw();
    });

    // 2. General.
    bodyLayout->addWidget(section(u"2. Cihaz genel bilgileri"_s, &grid));
    m_nameField = lineField(u"name"_s, u"assetNameField"_s, u"Cihaz adı *"_s, text(&Asset::name));
    grid->addField(m_nameField);
    m_categoryPicker = picker(u"assetCategoryPicker"_s);
    m_categoryField = new FormField(m_categoryPicker, u"Cihaz kategorisi *"_s);
    grid->addField(m_categoryField);
    connect(m_categoryPicker, &QComboBox::activated, this, [this](int index) {
        const QString id = m_categoryPicker->itemData(index).toString();
        // A device can carry a category outside the built-in ones. Its id is then found only in
        // the record, so choosing that entry again restores the record's own category; an id known
        // to neither leaves the category as it was.
        if (const AssetCategory *builtIn = findBuiltInCategory(id))
            m_category = *builtIn;
        else if (m_asset && m_asset->category().id == id)
            m_category = m_asset->category();
        redraw();
    });
    grid->addField(lineField(u"brand"_s, u"assetBrandField"_s, u"Marka"_s, text(&Asset::brand)));
    grid->addField(lineField(u"model"_s, u"assetModelField"_s, u"Model"_s, text(&Asset::model)));
    grid->addField(lineField(
        u"serial"_s, u"assetSerialField"_s, u"Seri numarası"_s, text(&Asset::serialNumber)));
    m_description = multiLine(u"assetDescriptionField"_s, text(&Asset::description), 2);
    auto *descriptionField = new FormField(m_description, u"Açıklama"_s);
    // Multi-line fields do not pass through lineField(), so they are registered by hand;
    // clearMessages() and fieldMessage() reach them through this map.
    m_fields.insert(u"description"_s, descriptionField);
    grid->addField(descriptionField, true);
    grid->addField(lineField(u"location"_s, u"assetLocationField"_s, u"Fiziksel konum"_s,
                       text(&Asset::physicalLocation)),
        true);

    // 3. Technical.
    bodyLayout->addWidget(section(u"3. Teknik bilgiler"_s, &grid));
    grid->addField(lineField(u"firmware"_s, u"assetFirmwareField"_s, u"Firmware sürümü"_s,
        text(&Asset::firmwareVersion)));
    m_statusPicker = picker(u"assetStatusPicker"_s);
    // The statuses are a fixed list, so they are filled once here and redraw() leaves this picker
    // alone.
    for (const AssetStatus status : allAssetStatuses())
        m_statusPicker->addItem(assetStatusLabel(status), int(status));
    m_statusPicker->setCurrentIndex(m_statusPicker->findData(int(m_status)));
    connect(m_statusPicker, &QComboBox::activated, this, [this](int index) {
        m_status = AssetStatus(m_statusPicker->itemData(index).toInt());
        redraw();
    });
    grid->addField(new FormField(m_statusPicker, u"Cihaz durumu"_s));

    // 4. Network.
    m_networkSection = section(u"4. Ağ bilgileri"_s, &grid);
    // Replaces the object name given by section(). The border survives because the style rule
    // matches the formSection property and not the name.
    m_networkSection->setObjectName(u"assetNetworkSection"_s);
    bodyLayout->addWidget(m_networkSection);
    grid->addField(lineField(u"ip"_s, u"assetIpField"_s, u"IP adresi"_s, text(&Asset::ipAddress)));
    grid->addField(
        lineField(u"mac"_s, u"assetMacField"_s, u"MAC adresi"_s, text(&Asset::macAddress)));

    // 5. Installation and warranty; 6. maintenance.
    const auto dateField = [&](const QString &key, const QString &objectName, const QString &label,
                               const std::optional<IsoTimestamp> &value) {
        const QString initial = dayText(value);
        // dateOf() compares the field with this text to tell an untouched date from an edited one,
        // so each date field has to be created through this helper.
        m_initialDateTexts.insert(key, initial);
        return lineField(key, objectName, label, initial);
    };
    bodyLayout->addWidget(section(u"5. Kurulum ve garanti"_s, &grid));
    grid->addField(dateField(u"installation"_s, u"assetInstallationField"_s,
        u"Kurulum tarihi (YYYY-AA-GG)"_s, edited ? edited->installationDate() : std::nullopt));
    grid->addField(dateField(u"warrantyStart"_s, u"assetWarrantyStartField"_s,
        u"Garanti başlangıcı (YYYY-AA-GG)"_s, edited ? edited->warrantyStartDate() : std::nullopt));
    grid->addField(dateField(u"warrantyEnd"_s, u"assetWarrantyEndField"_s,
        u"Garanti bitişi (YYYY-AA-GG)"_s, edited ? edited->warrantyEndDate() : std::nullopt));
    bodyLayout->addWidget(section(u"6. Bakım bilgileri"_s, &grid));
    grid->addField(dateField(u"lastMaintenance"_s, u"assetLastMaintenanceField"_s,
        u"Son bakım tarihi (YYYY-AA-GG)"_s, edited ? edited->lastMaintenanceDate() : std::nullopt));
    grid->addField(dateField(u"nextMaintenance"_s, u"assetNextMaintenanceField"_s,
        u"Sonraki bakım tarihi (YYYY-AA-GG)"_s,
        edited ? edited->nextMaintenanceDate() : std::nullopt));

    // 7. Notes.
    bodyLayout->addWidget(section(u"7. Teknik notlar"_s, &grid));
    m_notes = multiLine(u"assetNotesField"_s, text(&Asset::technicalNotes), 4);
    auto *notesField = new FormField(m_notes, u"Teknik notlar"_s);
    m_fields.insert(u"notes"_s, notesField);
    grid->addField(notesField, true);
    grid->addField(noticeLabel(u"Cihaz parolası, alarm kodu veya diğer hassas kimlik bilgilerini "
                               u"teknik notlarda saklamayın."_s,
                       0xFFFFF4DE, nullptr),
        true);

    m_warnings = noticeLabel({}, 0xFFFFF4DE, body);
    m_warnings->setObjectName(u"assetWarnings"_s);
    // Stays hidden until redraw() has a warning to show.
    m_warnings->hide();
    bodyLayout->addWidget(m_warnings);
    bodyLayout->addStretch(1);

    // Only these redraw while typing: they change the warnings or what the form shows.
    for (const QString &key : { u"serial"_s, u"ip"_s, u"mac"_s, u"installation"_s,
             u"warrantyStart"_s, u"warrantyEnd"_s, u"lastMaintenance"_s, u"nextMaintenance"_s }) {
        // Connected after the fields have their starting texts, so filling the form does not call
        // redraw() before the warnings label exists.
        connect(m_fields.value(key)->lineEdit(), &QLineEdit::textChanged, this,
            &AssetFormDialog::redraw);
    }

    m_buttons = addFormSaveButtons(this, u"assetCancelButton"_s, u"assetSaveButton"_s);
    connect(m_buttons.save, &QPushButton::clicked, this, &AssetFormDialog::save);

    // Called when the body is complete, so the fit is worked out from the finished content.
    fitAssetDialogToWindow(this, parent, dialogBody, kMaxWidth);
    // Until this call the customer, site and category pickers are empty.
    redraw();
}

AssetFormDialog::~AssetFormDialog() = default;

// The key entered here is the one that draft(), dateOf(), checkFields() and networkShown() ask
// for. They use the result of m_fields.value() directly, and an unknown key gives a null pointer,
// so a key has to be renamed in all of these places together.
FormField *AssetFormDialog::lineField(
    const QString &key, const QString &objectName, const QString &label, const QString &value)
{
    auto *field = new FormField(label);
    field->lineEdit()->setObjectName(objectName);
    field->setText(value);
    m_fields.insert(key, field);
    return field;
}

QComboBox *AssetFormDialog::picker(const QString &objectName)
{
    auto *combo = new QComboBox;
    combo->setObjectName(objectName);
    // Sizes the picker by the minimum length below instead of its longest entry, so a long name is
    // cut off with an ellipsis in the list and does not widen the form.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(10);
    combo->view()->setTextElideMode(Qt::ElideRight);
    combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return combo;
}

// Returns the framed box for the body layout and passes the grid for its fields back through
// `grid`, which must not be null. The grid goes from one column to two at a width of 700.
QFrame *AssetFormDialog::section(const QString &title, FieldGrid **grid)
{
    auto *box = new QFrame;
    box->setObjectName(u"assetFormSection"_s);
    // The style rule selects on this property, so the border applies to the section and not to
    // other frames inside it.
    box->setProperty("formSection", true);
    box->setStyleSheet(
        u"QFrame[formSection=\"true\"] { border: 1px solid %1; border-radius: 10px; }"_s.arg(
            cssColor(QColor::fromRgba(palette::outline))));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(16, 12, 16, 14);
    layout->setSpacing(10);
    auto *heading = new QLabel(title, box);
    heading->setObjectName(u"assetFormSectionTitle"_s);
    heading->setTextFormat(Qt::PlainText);
    AppTheme::light().applyTextStyle(heading, TextStyle::TitleMedium);
    layout->addWidget(heading);
    *grid = new FieldGrid({ { kTwoColumnsFrom, 2 } }, box);
    layout->addWidget(*grid);
    return box;
}

// Works backwards from the chosen site to its customer, since the form keeps no customer of its
// own. Without a site there is no current customer and only the open ones are listed.
void AssetFormDialog::fillCustomerPicker()
{
    ComboEntries entries;
    std::optional<QString> currentCustomerId;
    if (m_controller) {
        const std::optional<CustomerSite> site
            = m_siteId ? m_controller->siteFor(*m_siteId) : std::nullopt;
        const QList<Customer> customers = m_controller->customers();
        if (site) {
            for (const Customer &customer : customers) {
                if (customer.hasId(site->customerId())) {
                    currentCustomerId = customer.id();
                    break;
                }
            }
        }
        // The customer of the chosen site is shown whatever its state.
        for (const Customer &customer : customers) {
            const bool open = customer.isActive() && !customer.isArchived();
            // Comparing an id with an empty optional is false, so without a current customer this
            // second condition lets nobody in.
            if (open || customer.id() == currentCustomerId)
                entries.append({ customer.name(), customer.id() });
        }
    }
    setComboEntries(m_customerPicker, entries);
    selectComboValue(
        m_customerPicker, currentCustomerId ? QVariant(*currentCustomerId) : QVariant());
}

// Lists the sites of the customer now selected in the customer picker, so it has to run after
// fillCustomerPicker(). With no customer selected, or without the controller, the list is empty.
void AssetFormDialog::fillSitePicker()
{
    ComboEntries entries;
    const int customerIndex = m_customerPicker->currentIndex();
    if (m_controller && customerIndex >= 0) {
        const QString customerId = m_customerPicker->itemData(customerIndex).toString();
        for (const CustomerSite &site : m_controller->sites()) {
            if (site.customerId() != customerId)
                continue;
            // The chosen site stays listed even when it is inactive or archived; otherwise editing
            // a device at such a site would show an empty picker.
            if (isOpenSite(site) || site.id() == m_siteId)
                entries.append({ site.name(), site.id() });
        }
    }
    setComboEntries(m_sitePicker, entries);
    selectComboValue(m_sitePicker, m_siteId ? QVariant(*m_siteId) : QVariant());
}

void AssetFormDialog::fillCategoryPicker()
{
    // Filled only on the first call, when m_category is still the one the dialog started with. A
    // category outside the built-in ones is put at the top then and stays there, so the user can
    // return to it after trying another.
    if (m_categoryPicker->count() == 0) {
        if (!findBuiltInCategory(m_category.id))
            m_categoryPicker->addItem(screenText(m_category.label), m_category.id);
        for (const AssetCategory &category : builtInCategories())
            m_categoryPicker->addItem(screenText(category.label), category.id);
    }
    m_categoryPicker->setCurrentIndex(m_categoryPicker->findData(m_category.id));
}

bool AssetFormDialog::networkShown() const
{
    if (m_category.supportsNetwork)
        return true;
    // Addresses typed before the category changed stay in the draft: while one of them is not
    // an address, the section stays in sight so that the user sees what would be refused.
    const QString ip = m_fields.value(u"ip"_s)->text().trimmed();
    const QString mac = m_fields.value(u"mac"_s)->text().trimmed();
    // A blank or valid address does not keep the section open by itself. Under a category without
    // network support, a half-typed address therefore shows the section, and completing or
    // clearing it hides the section at the next redraw().
    return (!ip.isEmpty() && !AssetValidationService::isValidIpAddress(ip))
        || (!mac.isEmpty() && !AssetValidationService::isValidMacAddress(mac));
}

// Brings everything that depends on the chosen values up to date. The order matters for the
// pickers: the site list reads the customer picker, which in turn follows the chosen site. No text
// field is written here, so calling it on each keystroke does not disturb typing.
void AssetFormDialog::redraw()
{
    fillCustomerPicker();
    fillSitePicker();
    fillCategoryPicker();
    m_networkSection->setVisible(networkShown());
    QStringList lines;
    if (m_controller) {
        // An edited device passes its own id as the one to leave out, so that its stored record is
        // not held against its own draft. A new device has no id to exclude.
        const std::optional<QString> exclude
            = m_asset ? std::optional(m_asset->id()) : std::nullopt;
        for (const QString &warning : m_controller->warningsFor(draft(), exclude))
            lines << u"Uyarı: "_s + warning;
    }
    setScreenText(m_warnings, lines.join(u'\n'));
    // Warnings only inform: checkFields() does not look at them, so they do not stop a save.
    m_warnings->setVisible(!lines.isEmpty());
}

// A text that cannot be parsed gives no date, just like a blank one. While typing that is
// harmless, as a half-written date merely counts as missing for the warnings; before a save,
// checkFields() has already turned such a text away.
std::optional<IsoTimestamp> AssetFormDialog::dateOf(const QString &key) const
{
    const QString typed = m_fields.value(key)->text().trimmed();
    if (typed.isEmpty())
        return std::nullopt;
    // An untouched date keeps the record's own value, so that saving never moves or re-zones it.
    if (m_asset && typed == m_initialDateTexts.value(key)) {
        // Built once and shared. The lambdas capture nothing, so they can be stored as plain
        // function pointers that receive the record as an argument.
        static const QHash<QString, std::optional<IsoTimestamp> (*)(const Asset &)> originals = {
            { u"installation"_s, [](const Asset &a) { return a.installationDate(); } },
            { u"warrantyStart"_s, [](const Asset &a) { return a.warrantyStartDate(); } },
            { u"warrantyEnd"_s, [](const Asset &a) { return a.warrantyEndDate(); } },
            { u"lastMaintenance"_s, [](const Asset &a) { return a.lastMaintenanceDate(); } },
            { u"nextMaintenance"_s, [](const Asset &a) { return a.nextMaintenanceDate(); } },
        };
        // A key missing from the table gives a null pointer, and the typed text is parsed below
        // instead.
        if (const auto original = originals.value(key))
            return original(*m_asset);
    }
    return parseRecordTimestamp(typed);
}

// Puts the form's present state into a complete record, both for the warnings in redraw() and for
// the save. The record is built from scratch and not copied from m_asset, so a property that is
// neither shown in the form nor copied below would fall back to its default when an edit is saved.
Asset AssetFormDialog::draft() const
{
    const IsoTimestamp now = IsoTimestamp::fromDateTime(QDateTime::currentDateTime());
    AssetData data;
    if (m_asset) {
        // These values have no field in the form and are carried over unchanged.
        data.id = m_asset->id();
        data.assetCode = m_asset->assetCode();
        data.qrIdentifier = m_asset->qrIdentifier();
        data.isActive = m_asset->isActive();
        data.createdAt = m_asset->createdAt();
        data.archivedAt = m_asset->archivedAt();
    } else {
        // A new device gets the same moment as its creation and its update time, because `now` is
        // read only once.
        data.createdAt = now;
    }
    data.updatedAt = now;
    // No chosen site becomes an empty id. Such a draft is used for the warnings only, since
    // checkFields() refuses to save without a site.
    data.siteId = m_siteId.value_or(QString());
    data.category = m_category;
    data.status = m_status;
    // As typed: the controller trims.
    data.name = m_fields.value(u"name"_s)->text();
    data.brand = m_fields.value(u"brand"_s)->text();
    data.model = m_fields.value(u"model"_s)->text();
    data.serialNumber = m_fields.value(u"serial"_s)->text();
    data.description = m_description->toPlainText();
    data.physicalLocation = m_fields.value(u"location"_s)->text();
    data.ipAddress = m_fields.value(u"ip"_s)->text();
    data.macAddress = m_fields.value(u"mac"_s)->text();
    data.firmwareVersion = m_fields.value(u"firmware"_s)->text();
    data.technicalNotes = m_notes->toPlainText();
    data.installationDate = dateOf(u"installation"_s);
    data.warrantyStartDate = dateOf(u"warrantyStart"_s);
    data.warrantyEndDate = dateOf(u"warrantyEnd"_s);
    data.lastMaintenanceDate = dateOf(u"lastMaintenance"_s);
    data.nextMaintenanceDate = dateOf(u"nextMaintenance"_s);
    return Asset(std::move(data));
}

QString AssetFormDialog::fieldMessage(const QString &key) const
{
    if (key == u"siteId"_s)
        return m_siteField->message();
    if (key == u"customer"_s)
        return m_customerField->message();
    if (key == u"category"_s)
        return m_categoryField->message();
    // Accepts both kinds of key: "ipAddress" is translated to "ip", and "ip", which is not in the
    // map, is used as it stands. A key that leads to no field gives an empty message.
    const QString field = fieldOfRecordKey().value(key, key);
    const FormField *found = m_fields.value(field);
    return found ? found->message() : QString();
}

void AssetFormDialog::clearMessages()
{
    for (FormField *field : std::as_const(m_fields))
        field->clearMessage();
    // These three pickers are not registered in m_fields, so they are cleared separately.
    for (FormField *field : { m_customerField, m_siteField, m_categoryField })
        field->clearMessage();
}

// Starts from a clean form and runs through all checks without stopping at the first failure, so
// the user sees all problems at once. Returns true only when no field was marked.
bool AssetFormDialog::checkFields()
{
    clearMessages();
    bool passed = true;
    const auto fail = [&passed](FormField *field, const QString &message) {
        field->setMessage(message);
        passed = false;
    };
    if (m_customerPicker->currentIndex() < 0)
        fail(m_customerField, u"Müşteri seçin."_s);
    if (!m_siteId)
        fail(m_siteField, u"Etkin bir tesis seçin."_s);
    if (m_nameField->text().trimmed().isEmpty())
        fail(m_nameField, u"Cihaz adı zorunludur."_s);
    // isVisibleTo() asks whether the section is hidden within the dialog, whatever the state of
    // the dialog itself. Skipping a hidden section misses nothing: networkShown() hides it only
    // while both addresses are blank or valid.
    if (m_networkSection->isVisibleTo(this)) {
        FormField *ip = m_fields.value(u"ip"_s);
        const QString ipText = ip->text().trimmed();
        if (!ipText.isEmpty() && !AssetValidationService::isValidIpAddress(ipText))
            fail(ip, u"Geçerli IPv4 veya IPv6 adresi girin."_s);
        FormField *mac = m_fields.value(u"mac"_s);
        const QString macText = mac->text().trimmed();
        if (!macText.isEmpty() && !AssetValidationService::isValidMacAddress(macText))
            fail(mac, u"Geçerli MAC adresi girin."_s);
    }
    for (const QString &key : { u"installation"_s, u"warrantyStart"_s, u"warrantyEnd"_s,
             u"lastMaintenance"_s, u"nextMaintenance"_s }) {
        FormField *field = m_fields.value(key);
        // Blank dates pass, as all five are optional.
        if (const QString message = dateMessage(field->text()); !message.isEmpty())
            fail(field, message);
    }
    return passed;
}

// Puts the refusals of the controller next to the fields they concern, after translating the
// record's keys into the form's. The site and category pickers are matched by name because they
// are not in m_fields.
void AssetFormDialog::showFieldErrors(const QList<QPair<QString, QString>> &errors)
{
    for (const auto &[key, message] : errors) {
        FormField *field = nullptr;
        if (key == u"siteId"_s)
            field = m_siteField;
        else if (key == u"category"_s)
            field = m_categoryField;
        else
            field = m_fields.value(fieldOfRecordKey().value(key));
        // A key without a matching field marks nothing; the message bar opened by runSave() still
        // shows the text of the failure as a whole.
        if (field)
            field->setMessage(message);
    }
}

void AssetFormDialog::save()
{
    // The flag is tested first, so a second click during a running save neither starts another one
    // nor clears the messages.
    if (m_saving || !checkFields())
        return;
    setSaving(true);
    // The returned task is not kept. A QCoro task starts at once and runs on by itself, so
    // runSave() has to deal with all outcomes on its own.
    runSave(draft());
}

QCoro::Task<void> AssetFormDialog::runSave(Asset asset)
{
    // The dialog can be destroyed while the save is under way; this pointer shows it after the
    // wait.
    QPointer<AssetFormDialog> self(this);
    QString failure;
    QList<QPair<QString, QString>> fieldErrors;
    try {
        // Calling the callback inside the try block covers both a failure before its first wait
        // and one that arrives later through the task.
        QCoro::Task<void> saved = m_onSave(std::move(asset));
        co_await std::move(saved);
    } catch (const ValidationFailure &e) {
        // The validation failure has its own handler ahead of the general one because it alone
        // brings messages for single fields; with the order reversed it would never be reached.
        fieldErrors = e.errors().entries();
        failure = u"Cihaz kaydedilemedi: "_s + e.text();
    } catch (...) {
        failure = writeFailureText(u"Cihaz kaydedilemedi: "_s, std::current_exception());
    }
    // `self` has to be tested first, since isVisible() already uses the object. If the dialog was
    // closed in the meantime, the save is not undone; its result is just no longer shown here.
    if (!self || !isVisible())
        co_return;
    // Ends the saving state on success and failure alike, so that after a refusal the user can
    // correct the form and try again.
    setSaving(false);
    if (failure.isEmpty()) {
        accept();
        co_return;
    }
    showFieldErrors(fieldErrors);
    MessageBar::show(this, failure);
}

void AssetFormDialog::setSaving(bool saving)
{
    m_saving = saving;
    showFormSaving(this, m_buttons, saving);
    // The controller's lists may have changed during the save, so the pickers and warnings are
    // brought up to date along with the buttons.
    redraw();
}

} // namespace tavrino
