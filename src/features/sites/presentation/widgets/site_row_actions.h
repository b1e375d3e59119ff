#pragma once

#include "features/sites/domain/models/customer_site.h"

#include <functional>

namespace tavrino {

class RowMenuButton;
class StateBadge;

// What a site row or card offers; the screen that shows the table fills them in.
struct SiteRowActions {
    std::function<void(const CustomerSite &)> details;
    std::function<void(const CustomerSite &)> edit;
    std::function<void(const CustomerSite &)> activate;
    std::function<void(const CustomerSite &)> deactivate;
    std::function<void(const CustomerSite &)> archive;
    std::function<void(const CustomerSite &)> restore;
};

// The entries by the site's state: "Detay" always; "Düzenle", "Pasife al"/"Aktifleştir" and
// "Arşivle" while not archived; "Geri yükle" once archived.
void fillSiteMenu(RowMenuButton *button, const CustomerSite &site, const SiteRowActions &actions);

// "Arşivlendi" violet, "Aktif" green, "Pasif" grey.
void showSiteState(StateBadge *badge, const CustomerSite &site);

// "İstanbul / Şişli": the non-empty ones of city and district; empty when both are.
QString siteLocation(const CustomerSite &site);

} // namespace tavrino
