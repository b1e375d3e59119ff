#pragma once

#include "core/widgets/outside_click_dialog.h"
#include "features/assets/domain/models/bulk_asset_request.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>

#include <functional>
#include <optional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace tavrino {

class AssetController;
class FormField;
class Spinner;

// Creates many devices of one kind at one site in one all-or-nothing request: the request fields,
// "Önizleme oluştur" for the numbered rows, an editable grid of the rows checked again after every
// edit, and "Tümünü ekle". Typing in a request field or choosing another customer, site or
// category drops the preview. After a failure that may have reached the server it says that the
// outcome is unknown, never that nothing was added; the controller has reloaded the list by then
// and the rows are checked against it before they can be sent again.
//
// Object names: "bulkAssetDialog"; "bulkCustomerPicker", "bulkSitePicker",
// "bulkCategoryPicker", "bulkBrandField", "bulkModelField", "bulkNameField",
// "bulkQuantityField", "bulkNumberField", "bulkLocationField", "bulkIpField",
// "bulkInstallField", "bulkWarrantyStartField", "bulkWarrantyEndField", "bulkNotesField";
// "bulkPreviewButton", "bulkPreviewError", "bulkPreviewTitle", "bulkPreviewTable" (cells
// "bulkCell_<row>_<column>"), "bulkRowProblem", "bulkSaveButton", "bulkCancelButton".
class BulkAssetDialog : public OutsideClickDialog {
    Q_OBJECT

public:
    using Save = std::function<QCoro::Task<void>(QList<BulkAssetPreviewRow>, BulkAssetRequest)>;

    BulkAssetDialog(AssetController *controller, Save onSave, std::optional<QString> initialSiteId,
        QWidget *parent);
    ~BulkAssetDialog() override;

    bool isSaving() const { return m_saving; }
    // The request as the fields stand.
    BulkAssetRequest request() const;
    // The rows as typed in the grid.
    QList<BulkAssetPreviewRow> rows() const;

private:
    FormField *lineField(
        const QString &key, const QString &objectName, const QString &label, const QString &value);
    QComboBox *picker(const QString &objectName);
    void fillPickers();
    void discardPreview();
    bool checkFields();
    void makePreview();
    void buildRows(const QList<BulkAssetPreviewRow> &rows);
    void clearRows();
    void checkRows();
    void redraw();
    void save();
    QCoro::Task<void> runSave(QList<BulkAssetPreviewRow> rows, BulkAssetRequest request);
    void setSaving(bool saving);
    void updateSaveButton();

    QPointer<AssetController> m_controller;
    Save m_onSave;
    std::optional<QString> m_customerId;
    std::optional<QString> m_siteId;
    AssetCategory m_category;
    std::optional<BulkAssetPreview> m_preview;
    std::optional<QString> m_rowProblem;
    QList<QList<QLineEdit *>> m_rows;
    bool m_saving = false;
    QHash<QString, FormField *> m_fields;
    QComboBox *m_customerPicker = nullptr;
    QComboBox *m_sitePicker = nullptr;
    QComboBox *m_categoryPicker = nullptr;
    FormField *m_customerField = nullptr;
    FormField *m_siteField = nullptr;
    QLabel *m_previewError = nullptr;
    QWidget *m_previewPart = nullptr;
    QLabel *m_previewTitle = nullptr;
    QScrollArea *m_tableScroll = nullptr;
    QWidget *m_table = nullptr;
    QGridLayout *m_tableGrid = nullptr;
    QLabel *m_rowProblemLabel = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    Spinner *m_spinner = nullptr;
};

} // namespace tavrino
