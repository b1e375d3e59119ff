/*
 * Fills a staff record's menu and colours its state badge. Both test the archived state first, so
 * an archived record that is still active reads as archived and offers no activation. Menu entries
 * hold their own copies of the record and the action, so the menu has to be filled again when the
 * record changes.
 */
#include "features/employees/presentation/widgets/employee_row_actions.h"

#include "core/theme/app_theme.h"
#include "core/widgets/row_menu_button.h"
#include "core/widgets/state_badge.h"

using namespace Qt::StringLiterals;

namespace tavrino {

void fillEmployeeMenu(
    RowMenuButton *button, const Employee &employee, const EmployeeRowActions &actions)
{
    button->clear();
    const auto entry = [&](const QString &text, const QString &icon,
                           const std::function<void(const Employee &)> &action) {
        QAction *added = button->addAction(text, icon, [action, employee] {
            // An action the page left unset still gets its entry; choosing it does nothing.
            if (action)
                action(employee);
        });
        added->setObjectName(text);
    };
    entry(u"Detay"_s, u"visibility"_s, actions.details);
    entry(u"Düzenle"_s, u"edit"_s, actions.edit);
    if (employee.isArchived()) {
        entry(u"Arşivden geri yükle"_s, u"restore"_s, actions.restore);
        return;
    }
    if (employee.isActive())
        entry(u"Pasife al"_s, u"toggle_off"_s, actions.toggleActive);
    else
        entry(u"Aktifleştir"_s, u"toggle_on"_s, actions.toggleActive);
    entry(u"Arşivle"_s, u"archive"_s, actions.archive);
}

void showEmployeeState(StateBadge *badge, const Employee &employee)
{
    static const QColor amber = QColor::fromRgba(0xFFB5791A);
    const QColor color = employee.isArchived() ? QColor::fromRgba(palette::grey)
        : employee.isActive()                  ? QColor::fromRgba(palette::teal)
                                               : amber;
    badge->setState(employee.stateLabel(), color);
    badge->setAccessibleName(employee.stateLabel());
}

} // namespace tavrino
