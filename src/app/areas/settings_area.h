#pragma once

#include <memory>

class QWidget;

namespace tavrino {

class CompanyProfileGateway;

// The settings area in the shell: no controller of the shell's and no start-up load; its page
// talks to the gateway, which exists only when the session grants "settings".
class SettingsArea {
public:
    explicit SettingsArea(std::shared_ptr<CompanyProfileGateway> gateway);

    bool isAvailable() const { return bool(m_gateway); }
    // Null without a gateway.
    QWidget *buildPage(QWidget *parent) const;

private:
    std::shared_ptr<CompanyProfileGateway> m_gateway;
};

} // namespace tavrino
