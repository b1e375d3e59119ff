/*
 * Creates many similar devices in one go: shared fields become a request, the controller turns it
 * into preview rows, and the user may edit those rows before they are sent. Changing a shared
 * field discards the preview, so shown rows belong to the fields above them. Editing a cell keeps
 * the rows and validates them again. Saving is possible only with a valid preview, no row problem
 * and no save already running. redraw() brings pickers, messages, table and save button in line
 * with that state, so code that changes the state calls it last.
 */
#include "features/assets/presentation/widgets/bulk_asset_dialog.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/utils/bidi_text.h"
#include "core/utils/detached.h"
#include "core/utils/failures.h"
#include "core/utils/iso_timestamp.h"
#include "core/widgets/combo_entries.h"
#include "core/widgets/field_grid.h"
#include "core/widgets/form_field.h"
#include "core/widgets/message_bar.h"
#include "core/widgets/spinner.h"
#include "core/widgets/text_label.h"
#include "features/assets/application/asset_controller.h"
#include "features/assets/presentation/widgets/asset_dialog_body.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr int kMaxWidth = 1180;
constexpr int kThreeColumnsFrom = 760;
constexpr int kCellWidth = 140;
constexpr int kTableMaxHeight = 390;

// Surrounding blanks are accepted, so " 12 " gives 12. Empty text, letters and numbers too large
// for an int give nullopt, which keeps them apart from a typed 0.
std::optional<int> wholeNumber(const QString &text)
{
    bool ok = false;
    const int value = QLocale::c().toInt(text.trimmed(), &ok);
    return ok ? std::optional(value) : std::nullopt;
}

// Blank and unreadable text both give nullopt. checkFields() tells them apart and has to pass
// first, or a mistyped date would count as no date.
std::optional<IsoTimestamp> dateOf(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : parseRecordTimestamp(trimmed);
}

QLabel *boxLabel(QRgb background, QRgb foreground, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(AppTheme::light().font(TextStyle::BodySmall));
    label->setStyleSheet(
        u"QLabel { background: %1; color: %2; border-radius: 8px; padding: 10px; }"_s.arg(
            cssColor(QColor::fromRgba(background)), cssColor(QColor::fromRgba(foreground))));
    return label;
}

// One template for customers and sites: a record takes new devices when it is active and not
// archived.
bool isOpen(const auto &record)
{
    return record.isActive() && !record.isArchived();
}

// In column order, and indexed by column in buildRows(), so the order must match the texts
// collected there.
const QStringList &cellHints()
{
    static const QStringList hints = { u"Cihaz adı"_s, u"Marka"_s, u"Model"_s, u"Seri numarası"_s,
        u"Fiziksel konum"_s, u"IP adresi"_s };
    return hints;
}

} // namespace

// Builds the whole form once; later changes go through redraw(). The category ip_camera must
// remain among the built-in ones, since its lookup is dereferenced right in the initializer list.
BulkAssetDialog::BulkAssetDialog(
    AssetController *controller, Save onSave, std::optional<QString> initialSiteId, QWidget *parent)
    : OutsideClickDialog(parent, u"Toplu cihaz ekle"_s)
    , m_controller(controller)
    , m_onSave(std::move(onSave))
    , m_siteId(std::move(initialSiteId))
    , m_category(*findBuiltInCategory(u"ip_camera"_s))
{
    setObjectName(u"bulkAssetDialog"_s);
    // A stray click beside the dialog would otherwise close it and lose the typed fields and
    // edited rows.
    setCloseOnOutsideClick(false);
    setCloseButtonVisible(true);
    closeButton()->setObjectName(u"bulkCloseButton"_s);
    closeButton()->setToolTip(u"Kapat"_s);
    // Only a site is handed in; its customer is derived from it, because the site picker lists the
    // sites of the chosen customer.
    if (m_siteId && controller) {
        if (const auto site = controller->siteFor(*m_siteId))
            m_customerId = site->customerId();
    }

    auto *hint = new QLabel(u"Aynı marka/modeldeki cihazları tek işlemde oluşturun."_s);
    hint->setTextFormat(Qt::PlainText);
    AppTheme::light().applyTextStyle(hint, TextStyle::BodySmall);
    contentLayout()->addWidget(hint);

    const AssetDialogBody dialogBody = addAssetDialogBody(this, u"bulkScroll"_s);
    QWidget *body = dialogBody.widget;
    QVBoxLayout *bodyLayout = dialogBody.layout;

    auto *security = boxLabel(0xFFFFF4DE, palette::navy, body);
    security->setObjectName(u"bulkSecurityNotice"_s);
    security->setText(u"Cihaz parolası veya alarm kodu saklamayın. Seri numarası ve MAC adresi "
                      u"otomatik oluşturulmaz."_s);
    bodyLayout->addWidget(security);

    auto *grid = new FieldGrid({ { kThreeColumnsFrom, 3 } }, body);
    m_customerPicker = picker(u"bulkCustomerPicker"_s);
    m_customerField = new FormField(m_customerPicker, u"Müşteri *"_s);
    m_sitePicker = picker(u"bulkSitePicker"_s);
    m_siteField = new FormField(m_sitePicker, u"Tesis *"_s);
    m_categoryPicker = picker(u"bulkCategoryPicker"_s);
    for (const AssetCategory &category : builtInCategories())
        m_categoryPicker->addItem(screenText(category.label), category.id);
    // The pickers are connected to activated, which Qt emits for a user's choice and not for
    // setCurrentIndex(). Setting the index in code therefore does not discard a preview.
    m_categoryPicker->setCurrentIndex(m_categoryPicker->findData(m_category.id));
    grid->addField(m_customerField);
    grid->addField(m_siteField);
    grid->addField(new FormField(m_categoryPicker, u"Cihaz kategorisi *"_s));
    connect(m_customerPicker, &QComboBox::activated, this, [this](int index) {
        m_customerId = m_customerPicker->itemData(index).toString();
        // The old site belongs to the former customer and must go. The first open site of the new
        // customer takes its place; when there is none the site stays unset and checkFields() asks
        // for one.
        m_siteId.reset();
        if (m_controller) {
            for (const CustomerSite &site : m_controller->sites()) {
                if (site.customerId() == *m_customerId && isOpen(site)) {
                    m_siteId = site.id();
                    break;
                }
            }
        }
        // Besides dropping the rows this redraws, which refills the site picker for the new
        // customer.
        discardPreview();
    });
    connect(m_sitePicker, &QComboBox::activated, this, [this](int index) {
        m_siteId = m_sitePicker->itemData(index).toString();
        discardPreview();
    });
    connect(m_categoryPicker, &QComboBox::activated, this, [this](int index) {
        // An id that is not built in leaves the previous category in place, so m_category always
        // holds a usable value.
        if (const AssetCategory *category
            = findBuiltInCategory(m_categoryPicker->itemData(index).toString()))
            m_category = *category;
        discardPreview();
    });

    grid->addField(lineField(u"brand"_s, u"bulkBrandField"_s, u"Marka"_s, {}));
    grid->addField(lineField(u"model"_s, u"bulkModelField"_s, u"Model"_s, {}));
    grid->addField(lineField(u"name"_s, u"bulkNameField"_s, u"Cihaz adı ön eki *"_s, {}));
    FormField *quantity
        = lineField(u"quantity"_s, u"bulkQuantityField"_s, u"Cihaz adedi (1–256) *"_s, u"1"_s);
    quantity->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    grid->addField(quantity);
    FormField *number
        = lineField(u"number"_s, u"bulkNumberField"_s, u"Başlangıç sıra numarası"_s, u"1"_s);
    number->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    grid->addField(number);
    grid->addField(
        lineField(u"location"_s, u"bulkLocationField"_s, u"Fiziksel konum ön eki"_s, {}));
    grid->addField(
        lineField(u"ip"_s, u"bulkIpField"_s, u"Başlangıç IPv4 adresi (isteğe bağlı)"_s, {}));
    grid->addField(
        lineField(u"install"_s, u"bulkInstallField"_s, u"Kurulum tarihi (YYYY-AA-GG)"_s, {}));
    grid->addField(lineField(
        u"warrantyStart"_s, u"bulkWarrantyStartField"_s, u"Garanti başlangıcı (YYYY-AA-GG)"_s, {}));
    grid->addField(lineField(
        u"warrantyEnd"_s, u"bulkWarrantyEndField"_s, u"Garanti bitişi (YYYY-AA-GG)"_s, {}));
    auto *notes = new QPlainTextEdit;
    notes->setObjectName(u"bulkNotesField"_s);
    notes->setTabChangesFocus(true);
    // Room for two lines of text plus 18 pixels for frame and margins.
    notes->setFixedHeight(notes->fontMetrics().lineSpacing() * 2 + 18);
    auto *notesField = new FormField(notes, u"Ortak teknik notlar"_s);
    // Stored under a key like the line fields, so that checkFields() clears its message too, but
    // its input is a QPlainTextEdit and request() reads it separately.
    m_fields.insert(u"notes"_s, notesField);
    connect(notes, &QPlainTextEdit::textChanged, this, &BulkAssetDialog::discardPreview);
    grid->addField(notesField, true);
    bodyLayout->addWidget(grid);

    auto *previewButton = new QPushButton(u"Önizleme oluştur"_s, body);
    previewButton->setObjectName(u"bulkPreviewButton"_s);
    previewButton->setAccessibleName(u"Önizleme oluştur"_s);
    previewButton->setAutoDefault(false);
    previewButton->setIcon(materialIcon(u"preview", QColor::fromRgba(palette::teal), 18));
    setButtonVariant(previewButton, ButtonVariant::Outlined);
    connect(previewButton, &QPushButton::clicked, this, &BulkAssetDialog::makePreview);
    bodyLayout->addWidget(previewButton, 0, Qt::AlignLeft);

    m_previewError = boxLabel(0xFFFDECEA, palette::error, body);
    m_previewError->setObjectName(u"bulkPreviewError"_s);
    m_previewError->hide();
    bodyLayout->addWidget(m_previewError);

    m_previewPart = new QWidget(body);
    auto *previewLayout = new QVBoxLayout(m_previewPart);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->setSpacing(8);
    m_previewTitle = new QLabel(m_previewPart);
    m_previewTitle->setObjectName(u"bulkPreviewTitle"_s);
    m_previewTitle->setTextFormat(Qt::PlainText);
    AppTheme::light().applyTextStyle(m_previewTitle, TextStyle::TitleMedium);
    auto *previewHint = new QLabel(u"Seri numarası ve MAC adresi otomatik üretilmez. Gerekli "
                                   u"satırları kaydetmeden önce düzenleyin."_s,
        m_previewPart);
    previewHint->setTextFormat(Qt::PlainText);
    previewHint->setWordWrap(true);
    AppTheme::light().applyTextStyle(previewHint, TextStyle::BodySmall);
    m_tableScroll = new QScrollArea(m_previewPart);
    m_tableScroll->setObjectName(u"bulkPreviewTable"_s);
    m_tableScroll->setWidgetResizable(true);
    m_tableScroll->setStyleSheet(
        u"QScrollArea#bulkPreviewTable { border: 1px solid %1; "
        u"border-radius: 8px; }"_s.arg(cssColor(QColor::fromRgba(palette::outline))));
    m_table = new QWidget;
    m_tableGrid = new QGridLayout(m_table);
    m_tableGrid->setContentsMargins(8, 6, 8, 6);
    m_tableGrid->setHorizontalSpacing(8);
    m_tableGrid->setVerticalSpacing(2);
    m_tableGrid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    static const QStringList headers = { u"CİHAZ ADI"_s, u"MARKA"_s, u"MODEL"_s, u"SERİ NO"_s,
        u"FİZİKSEL KONUM"_s, u"IP ADRESİ"_s };
    // The titles fill grid row 0, which is why buildRows() puts preview row 0 into grid row 1.
    // They share the fixed width of the cells, so titles and cells line up.
    for (int column = 0; column < headers.size(); ++column) {
        auto *header = new QLabel(headers[column], m_table);
        header->setTextFormat(Qt::PlainText);
        AppTheme::light().applyTextStyle(header, TextStyle::BodySmall);
        header->setFixedWidth(kCellWidth);
        m_tableGrid->addWidget(header, 0, column);
    }
    // The scroll area takes ownership of the table, which was created without a parent.
    m_tableScroll->setWidget(m_table);
    m_rowProblemLabel = boxLabel(0xFFFDECEA, palette::error, m_previewPart);
    m_rowProblemLabel->setObjectName(u"bulkRowProblem"_s);
    m_rowProblemLabel->hide();
    previewLayout->addWidget(m_previewTitle);
    previewLayout->addWidget(previewHint);
    previewLayout->addWidget(m_tableScroll);
    previewLayout->addWidget(m_rowProblemLabel);
    m_previewPart->hide();
    bodyLayout->addWidget(m_previewPart);
    bodyLayout->addStretch(1);

    m_cancelButton = addRejectButton(u"Vazgeç"_s);
    m_cancelButton->setObjectName(u"bulkCancelButton"_s);
    m_saveButton = addButton(u"Tümünü ekle"_s, ButtonVariant::Filled);
    m_saveButton->setObjectName(u"bulkSaveButton"_s);
    m_saveButton->setIcon(
        materialIcon(u"playlist_add_check", QColor::fromRgba(palette::white), 18));
    // A child of the button placed by hand in setSaving(), outside any layout.
    m_spinner = new Spinner(m_saveButton, 14);
    m_spinner->setColor(QColor::fromRgba(palette::white));
    m_spinner->hide();
    connect(m_saveButton, &QPushButton::clicked, this, &BulkAssetDialog::save);

    fitAssetDialogToWindow(this, parent, dialogBody, kMaxWidth);
    // Comes last because redraw() touches the pickers, the preview part and the save button, which
    // must all exist by then.
    redraw();
}

BulkAssetDialog::~BulkAssetDialog() = default;

// Makes a field and files it under the key by which request() and checkFields() find it; a
// mistyped key would give them a null field.
FormField *BulkAssetDialog::lineField(
    const QString &key, const QString &objectName, const QString &label, const QString &value)
{
    auto *field = new FormField(label);
    field->lineEdit()->setObjectName(objectName);
    // The starting value is set before the signal is connected. The other way round, the "1" for
    // the quantity would call discardPreview() while the constructor has not yet created the
    // preview widgets.
    field->setText(value);
    m_fields.insert(key, field);
    connect(field->lineEdit(), &QLineEdit::textChanged, this, &BulkAssetDialog::discardPreview);
    return field;
}

QComboBox *BulkAssetDialog::picker(const QString &objectName)
{
    auto *combo = new QComboBox;
    combo->setObjectName(objectName);
    // The width follows a minimum of ten characters instead of the longest entry, so a long
    // customer name does not stretch the grid; the popup cuts such names with an ellipsis.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(10);
    combo->view()->setTextElideMode(Qt::ElideRight);
    combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return combo;
}

void BulkAssetDialog::fillPickers()
{
    ComboEntries customers;
    ComboEntries sites;
    if (m_controller) {
        for (const Customer &customer : m_controller->customers()) {
            // A customer chosen in advance stays shown even when it no longer takes new devices.
            if (isOpen(customer) || customer.id() == m_customerId)
                customers.append({ customer.name(), customer.id() });
        }
        if (m_customerId) {
            for (const CustomerSite &site : m_controller->sites()) {
                // The chosen site stays listed even when it is closed, so the picker keeps showing
                // what request() will send. Sites of other customers are left out, and without a
                // customer the list is empty.
                if (site.customerId() == *m_customerId && (isOpen(site) || site.id() == m_siteId))
                    sites.append({ site.name(), site.id() });
            }
        }
    }
    setComboEntries(m_customerPicker, customers);
    selectComboValue(m_customerPicker, m_customerId ? QVariant(*m_customerId) : QVariant());
    setComboEntries(m_sitePicker, sites);
    selectComboValue(m_sitePicker, m_siteId ? QVariant(*m_siteId) : QVariant());
}

// Reads the fields as they stand, without reporting problems: an unreadable quantity or start
// number becomes 0 and an unreadable date is dropped. makePreview() and save() therefore run
// checkFields() first. checkRows() may skip that, since a field changed after the preview would
// have discarded it.
BulkAssetRequest BulkAssetDialog::request() const
{
    const auto text = [this](const QString &key) { return m_fields.value(key)->text(); };
    BulkAssetRequest request;
    request.siteId = m_siteId.value_or(QString());
    request.category = m_category;
    request.brand = text(u"brand"_s);
    request.model = text(u"model"_s);
    request.namePrefix = text(u"name"_s);
    request.quantity = wholeNumber(text(u"quantity"_s)).value_or(0);
    request.startNumber = wholeNumber(text(u"number"_s)).value_or(0);
    request.locationPrefix = text(u"location"_s);
    request.startIp = text(u"ip"_s);
    request.installationDate = dateOf(text(u"install"_s));
    request.warrantyStartDate = dateOf(text(u"warrantyStart"_s));
    request.warrantyEndDate = dateOf(text(u"warrantyEnd"_s));
    request.notes
        = static_cast<QPlainTextEdit *>(m_fields.value(u"notes"_s)->input())->toPlainText();
    return request;
}

// The user's edits live in the line edits alone; m_preview keeps the rows as first generated. The
// cells are read in the order in which buildRows() created them.
QList<BulkAssetPreviewRow> BulkAssetDialog::rows() const
{
    QList<BulkAssetPreviewRow> result;
    result.reserve(m_rows.size());
    for (const QList<QLineEdit *> &cells : m_rows) {
        result.append({ cells[0]->text(), cells[1]->text(), cells[2]->text(), cells[3]->text(),
            cells[4]->text(), cells[5]->text() });
    }
    return result;
}

// Runs on every change of a shared field, so rows made from older values cannot be saved. During a
// save it does nothing, which leaves the rows being sent on screen.
void BulkAssetDialog::discardPreview()
{
    if (m_saving)
        return;
    m_preview.reset();
    m_rowProblem.reset();
    clearRows();
    redraw();
}

// Runs every check even after one has failed, so the user sees all the messages at once. Old
// messages are cleared first; otherwise a corrected field would keep its complaint.
bool BulkAssetDialog::checkFields()
{
    for (FormField *field : std::as_const(m_fields))
        field->clearMessage();
    m_customerField->clearMessage();
    m_siteField->clearMessage();
    bool passed = true;
    const auto fail = [&passed](FormField *field, const QString &message) {
        field->setMessage(message);
        passed = false;
    };
    if (!m_customerId)
        fail(m_customerField, u"Müşteri seçin."_s);
    if (!m_siteId)
        fail(m_siteField, u"Etkin bir tesis seçin."_s);
    if (m_fields.value(u"name"_s)->text().trimmed().isEmpty())
        fail(m_fields.value(u"name"_s), u"Cihaz adı ön eki zorunludur."_s);
    const auto quantity = wholeNumber(m_fields.value(u"quantity"_s)->text());
    // 1 and 256 pass; 0, 257, blank text and letters are refused. The null test must stay in front
    // of the dereferences.
    if (!quantity || *quantity < 1 || *quantity > 256)
        fail(m_fields.value(u"quantity"_s), u"1 ile 256 arasında sayı girin."_s);
    const auto number = wholeNumber(m_fields.value(u"number"_s)->text());
    // A numbering that starts at 0 is allowed, a negative one is not.
    if (!number || *number < 0)
        fail(m_fields.value(u"number"_s), u"Geçerli sıra numarası girin."_s);
    for (const QString &key : { u"install"_s, u"warrantyStart"_s, u"warrantyEnd"_s }) {
        FormField *field = m_fields.value(key);
        const QString trimmed = field->text().trimmed();
        // The dates are optional: blank passes, and only text that cannot be read as a date is
        // reported.
        if (!trimmed.isEmpty() && !parseRecordTimestamp(trimmed))
            fail(field, u"YYYY-AA-GG biçiminde tarih girin."_s);
    }
    return passed;
}

// Asks the controller for new rows and replaces the old ones, so pressing the button again also
// drops edits made in the cells. An invalid result builds no rows and leaves its error to
// redraw().
void BulkAssetDialog::makePreview()
{
    if (m_saving || !checkFields() || !m_controller)
        return;
    const BulkAssetRequest built = request();
    m_preview = m_controller->previewBulk(built);
    clearRows();
    m_rowProblem.reset();
    if (m_preview->isValid()) {
        buildRows(m_preview->rows);
        // The generated rows are checked at once, so a problem in them blocks saving before the
        // user touches a cell.
        m_rowProblem = m_controller->validateBulkPreview(built, m_preview->rows);
    }
    redraw();
}

void BulkAssetDialog::buildRows(const QList<BulkAssetPreviewRow> &rows)
{
    // At the limit of 256 devices this adds 256 × 6 = 1536 line edits; painting waits until they
    // are all in place.
    m_table->setUpdatesEnabled(false);
    for (int row = 0; row < rows.size(); ++row) {
        const BulkAssetPreviewRow &source = rows[row];
        const QStringList texts = { source.name, source.brand, source.model, source.serialNumber,
            source.physicalLocation, source.ipAddress };
        QList<QLineEdit *> cells;
        for (int column = 0; column < texts.size(); ++column) {
            auto *cell = new QLineEdit(texts[column], m_table);
            // Object names count from 0, while the accessible name below counts from 1: the first
            // cell is bulkCell_0_0 and is read out with the number 1.
            cell->setObjectName(u"bulkCell_%1_%2"_s.arg(row).arg(column));
            cell->setAccessibleName(cellHints()[column] + u' ' + QString::number(row + 1));
            cell->setPlaceholderText(cellHints()[column]);
            cell->setFrame(false);
            cell->setFixedWidth(kCellWidth);
            // textEdited reports the user's typing and not text set by code, so the check runs
            // only for real edits.
            connect(cell, &QLineEdit::textEdited, this, &BulkAssetDialog::checkRows);
            m_tableGrid->addWidget(cell, row + 1, column);
            cells.append(cell);
        }
        m_rows.append(cells);
    }
    m_table->setUpdatesEnabled(true);
}

// Deletes the cells at once, which also takes them out of the grid, so the next size hint no
// longer counts them. It must not be reached from a cell's own signal, as the sender would be
// deleted while emitting; checkRows() leaves the cells alone for that reason.
void BulkAssetDialog::clearRows()
{
    for (const QList<QLineEdit *> &cells : std::as_const(m_rows)) {
        for (QLineEdit *cell : cells)
            delete cell;
    }
    m_rows.clear();
}

// Validates the edited rows against the unchanged fields and keeps both. Called after a cell edit
// and again when the outcome of a save is unknown.
void BulkAssetDialog::checkRows()
{
    if (!m_controller || !m_preview || !m_preview->isValid())
        return;
    m_rowProblem = m_controller->validateBulkPreview(request(), rows());
    redraw();
}

void BulkAssetDialog::redraw()
{
    fillPickers();
    const bool hasError = m_preview && m_preview->error;
    setScreenText(m_previewError, hasError ? *m_preview->error : QString());
    m_previewError->setVisible(hasError);
    const bool valid = m_preview && m_preview->isValid();
    m_previewPart->setVisible(valid);
    if (valid) {
        m_previewTitle->setText(u"Önizleme · "_s + QString::number(m_rows.size()) + u" cihaz"_s);
        const int tableHeight = m_table->sizeHint().height() + 4;
        // The area grows with its rows up to the limit and scrolls from there: a size hint of 100
        // gives 100 + 4 + 16 = 120, while 400 would give 420 and is held at 390.
        m_tableScroll->setFixedHeight(std::min(kTableMaxHeight, tableHeight + 16));
    }
    setScreenText(m_rowProblemLabel, m_rowProblem.value_or(QString()));
    // A row problem is shown only together with the rows it speaks about.
    m_rowProblemLabel->setVisible(valid && m_rowProblem);
    updateSaveButton();
}

void BulkAssetDialog::updateSaveButton()
{
    const bool valid = m_preview && m_preview->isValid();
    m_saveButton->setEnabled(!m_saving && valid && !m_rowProblem);
}

void BulkAssetDialog::save()
{
    // The conditions are tested here as well as through the button's enabled state, so the rows
    // are sent only if they hold at this moment.
    if (m_saving || !checkFields())
        return;
    if (!m_preview || !m_preview->isValid() || m_rowProblem)
        return;
    const QList<BulkAssetPreviewRow> shown = rows();
    // Marks the save before the task starts, so a second press finds m_saving set and returns.
    setSaving(true);
    runDetached(runSave(shown, request()));
}

// Takes rows and request by value: the coroutine goes on after save() has returned, when
// references to its locals would dangle.
QCoro::Task<void> BulkAssetDialog::runSave(
    QList<BulkAssetPreviewRow> rows, BulkAssetRequest request)
{
    // Notices when the dialog is destroyed during the wait. It is tested below before members are
    // touched again.
    const Lifetime alive(this);
    std::exception_ptr failure;
    bool outcomeUnknown = false;
    try {
        // Calling the callback inside the try also catches an exception thrown before it returns a
        // task.
        QCoro::Task<void> saved = m_onSave(std::move(rows), std::move(request));
        co_await std::move(saved);
    } catch (const AssetBulkOutcomeUnknownException &) {
        // The specific type has to be caught before the catch-all. Both handlers merely store the
        // exception, and the outcome is handled after the try block.
        failure = std::current_exception();
        outcomeUnknown = true;
    } catch (...) {
        failure = std::current_exception();
    }
    // With the dialog destroyed or already hidden there is nothing left to update, and a failure
    // is not reported here.
    if (!alive || !isVisible())
        co_return;
    // Unlocks the dialog before either outcome is handled, so that after a failure the user can
    // correct the rows or leave.
    setSaving(false);
    if (!failure) {
        accept();
        co_return;
    }
    if (outcomeUnknown) {
        // The devices may exist now: no claim that nothing was added. The controller has read
        // the list again, so the rows are checked against what the server holds before they can
        // be sent once more.
        MessageBar::show(this, failureText(failure));
        // If the list now holds devices that clash with these rows and validation reports it, the
        // save button stays disabled until the rows are changed.
        checkRows();
        co_return;
    }
    // This wording relies on the callback throwing AssetBulkOutcomeUnknownException whenever
    // devices may have been created; every other exception is reported as nothing added.
    MessageBar::show(
        this, u"Toplu işlem tamamlanamadı; hiçbir kayıt eklenmedi: "_s + failureText(failure));
}

// Locks or frees the ways out together: cancel button, close button and Escape, with outside
// clicks already switched off in the constructor. The user thus stays until the outcome is known.
void BulkAssetDialog::setSaving(bool saving)
{
    m_saving = saving;
    m_cancelButton->setEnabled(!saving);
    closeButton()->setEnabled(!saving);
    setCloseOnEscape(!saving);
    m_saveButton->setText(saving ? u"Ekleniyor"_s : u"Tümünü ekle"_s);
    m_saveButton->setIcon(saving
            ? QIcon()
            : materialIcon(u"playlist_add_check", QColor::fromRgba(palette::white), 18));
    m_spinner->setVisible(saving);
    if (saving)
        m_spinner->move(10, (m_saveButton->height() - m_spinner->height()) / 2);
    // Works from m_saving, so it must follow the assignment above. After a save the button is
    // enabled again only if preview and rows are still in order.
    updateSaveButton();
}

} // namespace tavrino
