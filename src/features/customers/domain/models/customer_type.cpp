/*
 * Keeps the wire name and the Turkish label of each customer type in one table, which the four
 * public functions read. Adding a type means extending the enum and this table together.
 */
#include "features/customers/domain/models/customer_type.h"

#include "core/utils/enum_table.h"

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

const EnumTable<CustomerType> &customerTypes()
{
    // Built on the first call and kept until the program ends; C++ makes this initialisation safe
    // when several threads call at once. The second column is what JSON carries, so changing it
    // changes the data format, while the third is display text.
    static const EnumTable<CustomerType> table(
        {
            { CustomerType::individual, u"individual"_s, u"Bireysel"_s },
            { CustomerType::corporate, u"corporate"_s, u"Kurumsal"_s },
            { CustomerType::residentialSite, u"residentialSite"_s, u"Site Yönetimi"_s },
            { CustomerType::industrial, u"industrial"_s, u"Fabrika"_s },
            { CustomerType::government, u"government"_s, u"Kamu Kurumu"_s },
            { CustomerType::other, u"other"_s, u"Diğer"_s },
        },
        CustomerType::other);
    return table;
}

} // namespace

const QList<CustomerType> &allCustomerTypes()
{
    return customerTypes().values();
}

QString customerTypeLabel(CustomerType type)
{
    return customerTypes().label(type);
}

QString customerTypeName(CustomerType type)
{
    return customerTypes().wireName(type);
}

CustomerType customerTypeFromJson(const QString &name)
{
    return customerTypes().fromWireName(name);
}

} // namespace tavrino
