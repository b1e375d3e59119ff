/*
 * Opens the device dialogs and connects them to the controller. The two forms open without
 * blocking and get a save callback, a coroutine that calls the controller and lets its failures
 * travel back to the dialog that awaits it. The three questions are coroutines themselves: they
 * build a dialog, wait for its result, read the answer and delete the dialog. Controllers and
 * dialogs are held through QPointer across every wait, because either may be destroyed while a
 * dialog is open.
 */
#include "features/assets/presentation/widgets/asset_dialogs.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/utils/bidi_text.h"
#include "core/utils/failures.h"
#include "core/widgets/dialog_result.h"
#include "core/widgets/form_field.h"
#include "core/widgets/outside_click_dialog.h"
#include "features/assets/application/asset_controller.h"
#include "features/assets/presentation/widgets/asset_form_dialog.h"
#include "features/assets/presentation/widgets/bulk_asset_dialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// Turns a controller that has been destroyed into a StateFailure. It is called inside the submit
// coroutines, so the exception is stored in their task and rethrown where the dialog awaits the
// save.
AssetController *liveController(const QPointer<AssetController> &controller)
{
    if (!controller)
        throw StateFailure(u"Cihaz listesi kapandı."_s);
    return controller.data();
}

// Pointer and asset are taken by value: a coroutine keeps its parameters in its own frame, while a
// reference could dangle once the caller has returned.
QCoro::Task<void> submitCreate(QPointer<AssetController> controller, Asset asset)
{
    auto call = liveController(controller)->createAsset(std::move(asset));
    co_await std::move(call);
}

QCoro::Task<void> submitUpdate(QPointer<AssetController> controller, Asset asset)
{
    auto call = liveController(controller)->updateAsset(std::move(asset));
    co_await std::move(call);
}

// The controller first turns the request and the previewed rows into drafts, then creates them all
// in one call. Nothing is awaited between the check and that call, so the plain pointer stays
// valid for both steps.
QCoro::Task<void> submitBulk(
    QPointer<AssetController> controller, QList<BulkAssetPreviewRow> rows, BulkAssetRequest request)
{
    AssetController *live = liveController(controller);
    QList<Asset> drafts = live->bulkDrafts(request, rows);
    auto call = live->createBulkAssets(std::move(drafts));
    co_await std::move(call);
}

} // namespace

void openAssetForm(QWidget *parent, AssetController *controller, std::optional<Asset> asset,
    std::optional<QString> initialSiteId)
{
    if (!controller)
        return;
    const QPointer<AssetController> guarded(controller);
    AssetFormDialog::Save save;
    // Whether this is an edit or a new device is decided here, before `asset` is moved into the
    // dialog below.
    if (asset)
        save = [guarded](Asset draft) { return submitUpdate(guarded, std::move(draft)); };
    else
        save = [guarded](Asset draft) { return submitCreate(guarded, std::move(draft)); };
    auto *dialog = new AssetFormDialog(
        controller, std::move(save), std::move(asset), std::move(initialSiteId), parent);
    // Both ways of closing, accepted or rejected, emit finished(), so the dialog frees itself;
    // open() returns at once and nobody waits for a result.
    QObject::connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog->open();
}

void openBulkAssetDialog(
    QWidget *parent, AssetController *controller, std::optional<QString> initialSiteId)
{
    if (!controller)
        return;
    const QPointer<AssetController> guarded(controller);
    // The callback holds only the guarded pointer. A save after the controller has gone ends as a
    // failure shown by the dialog, not as a call on a dead object.
    BulkAssetDialog::Save save
        = [guarded](QList<BulkAssetPreviewRow> rows, BulkAssetRequest request) {
              return submitBulk(guarded, std::move(rows), std::move(request));
          };
    auto *dialog
        = new BulkAssetDialog(controller, std::move(save), std::move(initialSiteId), parent);
    QObject::connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog->open();
}

// `picked` lives in the coroutine frame, so the click handlers may write to it by reference while
// this function is suspended. Each handler stores the status first and accepts afterwards, so an
// accepted result comes with a value.
QCoro::Task<std::optional<AssetStatus>> chooseAssetStatus(QWidget *parent, AssetStatus current)
{
    auto *dialog = new OutsideClickDialog(parent, u"Cihaz durumunu seçin"_s);
    dialog->setObjectName(u"assetStatusDialog"_s);
    std::optional<AssetStatus> picked;
    const QIcon check = materialIcon(u"check", QColor::fromRgba(palette::teal), 20);
    // The others keep the check mark's width free, so the labels line up.
    QPixmap blank(40, 40);
    // A new QPixmap has undefined pixels until it is filled.
    blank.fill(Qt::transparent);
    const QIcon none(blank);
    for (const AssetStatus status : allAssetStatuses()) {
        auto *button = new QPushButton(assetStatusLabel(status), dialog->content());
        button->setObjectName(u"assetStatusChoice"_s);
        button->setAccessibleName(assetStatusLabel(status));
        // QDialog makes its push buttons auto-default; without this, Enter could trigger one of
        // the statuses as the default button.
        button->setAutoDefault(false);
        button->setIcon(status == current ? check : none);
        button->setIconSize(QSize(20, 20));
        button->setStyleSheet(u"text-align: left; padding: 8px 16px;"_s);
        setButtonVariant(button, ButtonVariant::Text);
        QObject::connect(button, &QPushButton::clicked, dialog, [dialog, &picked, status] {
            picked = status;
            dialog->accept();
        });
        dialog->contentLayout()->addWidget(button);
    }
    dialog->setContentWidth(320);
    // If the parent is destroyed during the wait, it takes the dialog with it; the guard is then
    // null and the delete below does nothing.
    const QPointer<OutsideClickDialog> guard(dialog);
    QCoro::Task<int> answer = awaitDialog(dialog);
    const int result = co_await std::move(answer);
    // The pick was written while the dialog still lived; the dialog goes now, whoever owns it.
    const std::optional<AssetStatus> chosen = result == QDialog::Accepted ? picked : std::nullopt;
    delete guard.data();
    co_return chosen;
}

QCoro::Task<bool> confirmAssetArchive(QWidget *parent, Asset asset)
{
    auto *dialog = new OutsideClickDialog(parent, u"Cihazı arşivle?"_s);
    dialog->setObjectName(u"assetArchiveDialog"_s);
    auto *text = new QLabel(asset.name()
        + u" arşive taşınacak. Kayıt ve cihaz geçmişi korunur; kalıcı silme yapılmaz."_s);
    text->setObjectName(u"assetArchiveText"_s);
    // A device name that contains markup is shown as typed and not rendered as rich text.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    dialog->contentLayout()->addWidget(text);
    dialog->addRejectButton(u"Vazgeç"_s)->setObjectName(u"assetArchiveCancelButton"_s);
    dialog->addAcceptButton(u"Arşivle"_s, ButtonVariant::Danger)
        ->setObjectName(u"assetArchiveConfirmButton"_s);
    dialog->setContentWidth(420);
    const QPointer<OutsideClickDialog> guard(dialog);
    QCoro::Task<int> answer = awaitDialog(dialog);
    const int result = co_await std::move(answer);
    delete guard.data();
    co_return result == QDialog::Accepted;
}

QCoro::Task<std::optional<QString>> chooseTransferTarget(
    QWidget *parent, QList<CustomerSite> candidates)
{
    auto *dialog = new OutsideClickDialog(parent, u"Cihazı başka tesise aktar"_s);
    dialog->setObjectName(u"assetTransferDialog"_s);
    auto *targets = new QComboBox;
    targets->setObjectName(u"assetTransferTarget"_s);
    targets->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    targets->setMinimumContentsLength(16);
    targets->view()->setTextElideMode(Qt::ElideRight);
    for (const CustomerSite &site : candidates)
        targets->addItem(screenText(site.name()), site.id());
    // With no candidates the index stays at -1, so even an accepted dialog returns nothing through
    // the index check below.
    targets->setCurrentIndex(0);
    dialog->contentLayout()->addWidget(
        new FormField(targets, u"Aynı müşteriye ait hedef tesis"_s, dialog->content()));
    dialog->addRejectButton(u"Vazgeç"_s)->setObjectName(u"assetTransferCancelButton"_s);
    dialog->addAcceptButton(u"Aktar"_s)->setObjectName(u"assetTransferConfirmButton"_s);
    dialog->setContentWidth(420);
    const QPointer<OutsideClickDialog> guard(dialog);
    QCoro::Task<int> answer = awaitDialog(dialog);
    const int result = co_await std::move(answer);
    std::optional<QString> chosen;
    // The combo box sits inside the dialog, so the guard is tested before it is read, and the id
    // is copied out before the dialog is deleted.
    if (result == QDialog::Accepted && guard && targets->currentIndex() >= 0)
        chosen = targets->currentData().toString();
    delete guard.data();
    co_return chosen;
}

} // namespace tavrino
