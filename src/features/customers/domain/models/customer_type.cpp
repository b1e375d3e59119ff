#include "features/customers/domain/models/customer_type.h"

using namespace Qt::StringLiterals;

namespace tavrino {

const QList<CustomerType> &allCustomerTypes()
{
    static const QList<CustomerType> types
        = { CustomerType::individual, CustomerType::corporate, CustomerType::residentialSite,
              CustomerType::industrial, CustomerType::government, CustomerType::other };
    return types;
}

QString customerTypeLabel(CustomerType type)
{
    switch (type) {
    case CustomerType::individual:
        return u"Bireysel"_s;
    case CustomerType::corporate:
        return u"Kurumsal"_s;
    case CustomerType::residentialSite:
        return u"Site Yönetimi"_s;
    case CustomerType::industrial:
        return u"Fabrika"_s;
    case CustomerType::government:
        return u"Kamu Kurumu"_s;
    case CustomerType::other:
        break;
    }
    return u"Diğer"_s;
}

QString customerTypeName(CustomerType type)
{
    switch (type) {
    case CustomerType::individual:
        return u"individual"_s;
    case CustomerType::corporate:
        return u"corporate"_s;
    case CustomerType::residentialSite:
        return u"residentialSite"_s;
    case CustomerType::industrial:
        return u"industrial"_s;
    case CustomerType::government:
        return u"government"_s;
    case CustomerType::other:
        break;
    }
    return u"other"_s;
}

CustomerType customerTypeFromJson(const QString &name)
{
    for (const CustomerType type : allCustomerTypes()) {
        if (customerTypeName(type) == name)
            return type;
    }
    return CustomerType::other;
}

} // namespace tavrino
