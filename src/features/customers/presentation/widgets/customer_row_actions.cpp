/*
 * Turns a customer's state into what a row offers and how its badge looks. The table rows and the
 * cards both go through these two functions, so the layouts agree on entries and colours. The
 * actions arrive as callbacks from the caller; nothing here changes a customer itself.
 */
#include "features/customers/presentation/widgets/customer_row_actions.h"

#include "core/theme/app_theme.h"
#include "core/widgets/row_menu_button.h"
#include "core/widgets/state_badge.h"

using namespace Qt::StringLiterals;

namespace tavrino {

void fillCustomerMenu(
    RowMenuButton *button, const Customer &customer, const CustomerRowActions &actions)
{
    button->clear();
    const auto entry = [&](const QString &text, const QString &icon,
                           const std::function<void(const Customer &)> &action) {
        // The entry holds its own copies of the callback and the customer, so a redraw while the
        // menu is open cannot change whom it acts on. An unset callback leaves an entry that does
        // nothing.
        QAction *added = button->addAction(text, icon, [action, customer] {
            if (action)
                action(customer);
        });
        added->setObjectName(text);
    };
    entry(u"Detay"_s, u"visibility"_s, actions.details);
    if (customer.isArchived()) {
        entry(u"Geri yükle"_s, u"restore"_s, actions.restore);
        return;
    }
    entry(u"Düzenle"_s, u"edit"_s, actions.edit);
    if (customer.isActive())
        entry(u"Pasife al"_s, u"toggle_off"_s, actions.toggleActive);
    else
        entry(u"Aktifleştir"_s, u"toggle_on"_s, actions.toggleActive);
    entry(u"Arşivle"_s, u"archive"_s, actions.archive);
}

void showCustomerState(StateBadge *badge, const Customer &customer)
{
    static const QColor green(0x2E, 0x7D, 0x32);
    static const QColor violet(0x6A, 0x1B, 0x9A);
    // Archived is asked first: an archived customer shows violet even if isActive() is true.
    const QColor color = customer.isArchived() ? violet
        : customer.isActive()                  ? green
                                               : QColor::fromRgba(palette::grey);
    badge->setState(customer.stateLabel(), color);
    badge->setAccessibleName(customer.stateLabel());
}

} // namespace tavrino
