#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tavrino {

// Opens the detail page of a record of another area over the page `from` stands on. The shell
// fills these in, so that detail pages which open one another (a device's customer and site, whose
// pages show the device tab again) need not include each other. An empty function opens nothing.
struct RecordPages {
    std::function<void(QWidget *from, const QString &customerId)> openCustomer;
    std::function<void(QWidget *from, const QString &siteId)> openSite;
};

} // namespace tavrino
