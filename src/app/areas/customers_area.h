#pragma once

#include "core/navigation/detail_tab.h"
#include "features/shell/presentation/shell_content.h"

#include <memory>

class QWidget;

namespace tavrino {

class ApiCustomerRepository;
class CustomerController;

// The customers area in the shell: its controller, its start-up load and its destination page.
// Other areas lend the customer detail page their tabs through `detailTabs`.
class CustomersArea {
public:
    explicit CustomersArea(std::shared_ptr<ApiCustomerRepository> repository);
    ~CustomersArea();

    CustomersArea(const CustomersArea &) = delete;
    CustomersArea &operator=(const CustomersArea &) = delete;

    CustomerController *controller() const { return m_controller.get(); }
    void startLoad();
    QWidget *buildPage(const ShellPageActions &actions, DetailTabs detailTabs, QWidget *parent);

private:
    std::unique_ptr<CustomerController> m_controller;
};

} // namespace tavrino
