// The bulk creation of AssetController: the preview of a request's rows, the check of edited
// rows, their drafts, and one create of all of them with the rule for an unknown outcome.
#include "core/utils/coroutines.h"
#include "core/utils/failures.h"
#include "features/assets/application/asset_controller.h"
#include "features/assets/application/bulk_asset_planner.h"

namespace tavrino {

BulkAssetPreview AssetController::previewBulk(const BulkAssetRequest &request) const
{
    // siteAssets() selects by site alone, so the planner also sees the site's archived and
    // inactive devices.
    return bulk_assets::preview(request, siteAssets(request.siteId), now());
}

std::optional<QString> AssetController::validateBulkPreview(
    const BulkAssetRequest &request, const QList<BulkAssetPreviewRow> &rows) const
{
    return bulk_assets::validateRows(request, rows, siteAssets(request.siteId), now());
}

QList<Asset> AssetController::bulkDrafts(
    const BulkAssetRequest &request, const QList<BulkAssetPreviewRow> &rows) const
{
    return bulk_assets::drafts(request, rows, now());
}

QCoro::Task<QList<Asset>> AssetController::createBulkAssets(QList<Asset> drafts)
{
    const Lifetime alive(this);
    QList<Asset> normalized;
    normalized.reserve(drafts.size());
    // Each draft is trimmed and checked before the one request goes out, so if the third of five
    // is invalid, nothing is sent.
    for (const Asset &draft : std::as_const(drafts)) {
        normalized.append(normalize(draft));
        throwIfInvalid(normalized.last());
    }
    // The local shared pointer keeps the repository alive across the await even if the controller
    // is destroyed meanwhile.
    const std::shared_ptr<AssetRepository> repository = m_repository;
    std::exception_ptr failure;
    QList<Asset> created;
    try {
        QCoro::Task<QList<Asset>> call = repository->createBulk(normalized);
        created = co_await std::move(call);
    } catch (...) {
        // A catch handler may not contain co_await, so the exception is kept here and the reload
        // runs after the block.
        failure = std::current_exception();
    }
    if (failure) {
        if (!mayHaveReachedServer(failure))
            std::rethrow_exception(failure);
        // The cause is read before the reload, whose own failure goes to the controller's error
        // message and not into this exception.
        const QString cause = failureText(failure);
        if (alive) {
            QCoro::Task<void> reload = load();
            co_await std::move(reload);
        }
        throw AssetBulkOutcomeUnknownException(cause);
    }
    // Without the controller there is no list to extend, but the caller still gets the created
    // records.
    if (alive)
        appendAll(created);
    co_return created;
}

} // namespace tavrino
