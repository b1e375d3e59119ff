#pragma once

#include "asset_store.h"

#include <QStringList>

namespace devserver {

// The demo companies' devices over their demo sites (`sitesOf` names a company's site ids in
// order), plus `synthetic` generated devices of the first company spread over its sites.
void seedAssets(AssetStore &store, bool demoData, int synthetic,
    const std::function<QStringList(const QString &companyId)> &sitesOf);

// The built-in categories the server knows: id, label, network support.
struct DevCategory {
    QString id;
    QString label;
    bool supportsNetwork;
};
const QList<DevCategory> &devCategories();

} // namespace devserver
