#pragma once

#include "features/customers/domain/models/customer.h"

#include <functional>

namespace tavrino {

class RowMenuButton;
class StateBadge;

// What a customer row or card offers; the page fills them in.
struct CustomerRowActions {
    std::function<void(const Customer &)> details;
    std::function<void(const Customer &)> edit;
    std::function<void(const Customer &)> toggleActive;
    std::function<void(const Customer &)> archive;
    std::function<void(const Customer &)> restore;
};

// The entries by the customer's state: "Detay" always; "Düzenle", "Pasife al"/"Aktifleştir" and
// "Arşivle" while not archived; "Geri yükle" once archived.
void fillCustomerMenu(
    RowMenuButton *button, const Customer &customer, const CustomerRowActions &actions);

// "Aktif" green, "Pasif" grey, "Arşivlendi" violet.
void showCustomerState(StateBadge *badge, const Customer &customer);

} // namespace tavrino
