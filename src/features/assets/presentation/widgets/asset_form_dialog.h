#pragma once

#include "core/widgets/form_save_buttons.h"
#include "core/widgets/outside_click_dialog.h"
#include "features/assets/domain/models/asset.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>

#include <functional>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tavrino {

class AssetController;
class FieldGrid;
class FormField;

// Creates a device (with an optional site chosen in advance) or edits one. Seven numbered
// sections; the network section shows for categories with network fields, and also while its
// addresses hold a text that is not an address, so that nothing invalid hides from the user.
// Checks the fields on save and shows each message under its field, the controller's refusals
// too; shows the duplicate warnings while the user types; builds a fresh draft and hands it to
// `onSave`; closes when that succeeds and stays open with a message bar when it fails. A click
// outside never closes it; while saving nothing closes it.
//
// Object names: "assetFormDialog"; inputs "assetCustomerPicker", "assetSitePicker",
// "assetNameField", "assetCategoryPicker", "assetBrandField", "assetModelField",
// "assetSerialField", "assetDescriptionField", "assetLocationField", "assetFirmwareField",
// "assetStatusPicker", "assetIpField", "assetMacField", "assetInstallationField",
// "assetWarrantyStartField", "assetWarrantyEndField", "assetLastMaintenanceField",
// "assetNextMaintenanceField", "assetNotesField"; "assetNetworkSection", "assetWarnings",
// "assetSaveButton", "assetCancelButton".
class AssetFormDialog : public OutsideClickDialog {
    Q_OBJECT

public:
    using Save = std::function<QCoro::Task<void>(Asset)>;

    AssetFormDialog(AssetController *controller, Save onSave, std::optional<Asset> asset,
        std::optional<QString> initialSiteId, QWidget *parent);
    ~AssetFormDialog() override;

    bool isSaving() const { return m_saving; }
    // The field's check message for a date text; empty when it passes (blank passes).
    static QString dateMessage(const QString &text);
    // The draft built from the fields as they stand.
    Asset draft() const;
    // The message under the field of a record key ("name", "siteId", "ipAddress", …).
    QString fieldMessage(const QString &key) const;

private:
    FormField *lineField(
        const QString &key, const QString &objectName, const QString &label, const QString &value);
    QComboBox *picker(const QString &objectName);
    QFrame *section(const QString &title, FieldGrid **grid);
    void redraw();
    void fillCustomerPicker();
    void fillSitePicker();
    void fillCategoryPicker();
    bool networkShown() const;
    bool checkFields();
    void clearMessages();
    void showFieldErrors(const QList<QPair<QString, QString>> &errors);
    void save();
    QCoro::Task<void> runSave(Asset asset);
    void setSaving(bool saving);
    std::optional<IsoTimestamp> dateOf(const QString &key) const;

    QPointer<AssetController> m_controller;
    Save m_onSave;
    std::optional<Asset> m_asset;
    std::optional<QString> m_siteId;
    AssetCategory m_category;
    AssetStatus m_status = AssetStatus::unknown;
    bool m_saving = false;
    // Text fields by the keys of the record they fill.
    QHash<QString, FormField *> m_fields;
    QHash<QString, QString> m_initialDateTexts;
    QPlainTextEdit *m_description = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    QComboBox *m_customerPicker = nullptr;
    QComboBox *m_sitePicker = nullptr;
    QComboBox *m_categoryPicker = nullptr;
    QComboBox *m_statusPicker = nullptr;
    FormField *m_customerField = nullptr;
    FormField *m_siteField = nullptr;
    FormField *m_categoryField = nullptr;
    FormField *m_nameField = nullptr;
    QFrame *m_networkSection = nullptr;
    QLabel *m_warnings = nullptr;
    FormSaveButtons m_buttons;
};

} // namespace tavrino
