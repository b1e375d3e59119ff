#pragma once

#include "features/employees/domain/models/employee.h"

#include <functional>

namespace tavrino {

class RowMenuButton;
class StateBadge;

// What a staff row or card offers; the page fills them in.
struct EmployeeRowActions {
    std::function<void(const Employee &)> details;
    std::function<void(const Employee &)> edit;
    std::function<void(const Employee &)> toggleActive;
    std::function<void(const Employee &)> archive;
    std::function<void(const Employee &)> restore;
};

// "Detay" and "Düzenle" always; "Pasife al" or "Aktifleştir" and "Arşivle" while not archived;
// "Arşivden geri yükle" once archived. Each entry is named by its text.
void fillEmployeeMenu(
    RowMenuButton *button, const Employee &employee, const EmployeeRowActions &actions);

// "Arşivlendi" grey, "Aktif" teal, "Pasif" amber.
void showEmployeeState(StateBadge *badge, const Employee &employee);

} // namespace tavrino
