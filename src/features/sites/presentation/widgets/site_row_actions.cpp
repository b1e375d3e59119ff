/*
 * Builds the parts a site shows alike in table rows and narrow cards: its menu, its state badge
 * and its location text. The site's own state picks the entries and colours, so callers pass a
 * site and refill after it changes.
 */
#include "features/sites/presentation/widgets/site_row_actions.h"

#include "core/widgets/row_menu_button.h"
#include "core/widgets/state_badge.h"

#include <QStringList>

#include <utility>

using namespace Qt::StringLiterals;

namespace tavrino {

void fillSiteMenu(RowMenuButton *button, const CustomerSite &site, const SiteRowActions &actions)
{
    // The same button is filled again at later openings; without this the entries would pile up.
    button->clear();
    const auto entry = [&](const QString &text, const QString &icon,
                           const std::function<void(const CustomerSite &)> &action) {
        // Action and site are captured by value, so the entry works after the caller's row or card
        // has moved on. An unset action leaves an entry that does nothing.
        QAction *added = button->addAction(text, icon, [action, site] {
            if (action)
                action(site);
        });
        added->setObjectName(text);
    };
    entry(u"Detay"_s, u"visibility"_s, actions.details);
    if (site.isArchived()) {
        entry(u"Geri yükle"_s, u"restore"_s, actions.restore);
        return;
    }
    entry(u"Düzenle"_s, u"edit"_s, actions.edit);
    if (site.isActive())
        entry(u"Pasife al"_s, u"toggle_off"_s, actions.deactivate);
    else
        entry(u"Aktifleştir"_s, u"toggle_on"_s, actions.activate);
    entry(u"Arşivle"_s, u"archive"_s, actions.archive);
}

void showSiteState(StateBadge *badge, const CustomerSite &site)
{
    // Text and background as the table and the detail header name them.
    const auto [text, background] = site.isArchived() ? std::pair(0xFF765AA5u, 0xFFF0EBF8u)
        : site.isActive()                             ? std::pair(0xFF35865Du, 0xFFE7F5EFu)
                                                      : std::pair(0xFF6B7A8Cu, 0xFFF0F2F5u);
    badge->setState(site.stateLabel(), QColor::fromRgba(text), QColor::fromRgba(background));
}

QString siteLocation(const CustomerSite &site)
{
    // "İstanbul" with no district gives "İstanbul", without the separator.
    QStringList parts;
    for (const QString &part : { site.city(), site.district() }) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(u" / "_s);
}

} // namespace tavrino
