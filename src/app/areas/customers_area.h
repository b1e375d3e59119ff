#pragma once

#include "app/area.h"

#include <memory>

namespace tavrino {

class CustomerController;

// The customers: their controller over the customer repository, its start-up load, the
// customers page and the customer detail page that other areas open.
class CustomersArea : public Area {
public:
    static void addRepositories(RouteBuilder &builder);

    explicit CustomersArea(AreaSetup &setup);
    ~CustomersArea() override;

    CustomersArea(const CustomersArea &) = delete;
    CustomersArea &operator=(const CustomersArea &) = delete;

    int destination() const override;
    QList<StartupLoad> startupLoads() override;
    QWidget *buildPage(const PageContext &context, QWidget *parent) override;
    QWidget *buildDetailPage(
        RecordKind kind, const QString &recordId, const PageContext &context) override;

private:
    std::unique_ptr<CustomerController> m_controller;
};

} // namespace tavrino
