#pragma once

#include <QList>
#include <QString>

namespace tavrino {

// How a customer is classified. The order is the order of every list that offers the types.
enum class CustomerType { individual, corporate, residentialSite, industrial, government, other };

// The six types in their order.
const QList<CustomerType> &allCustomerTypes();

// The Turkish display text ("Bireysel", "Kurumsal", …).
QString customerTypeLabel(CustomerType type);
// The wire form: the member name ("individual", "residentialSite", …).
QString customerTypeName(CustomerType type);
// The member whose name equals the text exactly; `other` for anything else.
CustomerType customerTypeFromJson(const QString &name);

} // namespace tavrino
