/*
 * Connects the customers to the shell: one controller over the route's customer repository serves
 * the start-up load, the list page and the detail page. It needs no other area's controller, so
 * this area can be installed before those that ask for CustomerController.
 */
#include "app/areas/customers_area.h"

#include "core/utils/detached.h"
#include "features/customers/application/customer_controller.h"
#include "features/customers/data/repositories/api_customer_repository.h"
#include "features/customers/presentation/pages/customer_detail_page.h"
#include "features/customers/presentation/pages/customers_page.h"
#include "features/shell/presentation/shell_destinations.h"

using namespace Qt::StringLiterals;

namespace tavrino {

void CustomersArea::addRepositories(RouteBuilder &builder)
{
    builder.route().addRepository(std::make_shared<ApiCustomerRepository>(
        builder.companyId(), builder.request(u"customers"_s)));
}

CustomersArea::CustomersArea(AreaSetup &setup)
    : m_controller(
        std::make_unique<CustomerController>(setup.route.repository<ApiCustomerRepository>()))
{
    // Must happen in the constructor, because the areas installed next look the controller up in
    // theirs.
    setup.controllers.add(m_controller.get());
}

CustomersArea::~CustomersArea()
{
    m_controller->dispose();
}

int CustomersArea::destination() const
{
    return destination::customers;
}

QList<StartupLoad> CustomersArea::startupLoads()
{
    CustomerController *customers = m_controller.get();
    // Captures the controller and not the area; the load must be started while this area is alive.
    return { { LoadSlot::customers, [customers] { runDetached(customers->load()); } } };
}

QWidget *CustomersArea::buildPage(const PageContext &context, QWidget *parent)
{
    return new CustomersPage(m_controller.get(), context, parent);
}

QWidget *CustomersArea::buildDetailPage(
    RecordKind kind, const QString &recordId, const PageContext &context)
{
    // Null tells the caller that the record belongs to another area.
    if (kind != RecordKind::customer)
        return nullptr;
    return new CustomerDetailPage(m_controller.get(), recordId, context);
}

} // namespace tavrino
