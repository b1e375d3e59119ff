#pragma once

#include "features/work_orders/domain/models/work_order_details.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace tavrino {

// What the add-line dialog holds when "Ekle" is pressed.
struct NewItemTexts {
    QString itemType = QStringLiteral("material");
    QString description;
    QString quantity = QStringLiteral("1");
    QString unit = QStringLiteral("adet");
    QString unitPrice;
    qint64 vatRateBps = 2000;
};

// The line to send, or nothing while the texts do not make one: a description of blanks only, a
// quantity that is no number above zero, a unit price that is no number of zero or more. Numbers
// that are not finite are no numbers. The quantity goes in thousandths (within 1–100000000), the
// price in kuruş; an empty unit is "adet".
std::optional<CreateWorkOrderItemInput> readNewItem(const NewItemTexts &texts);

// "Malzeme / İşçilik Kalemi Ekle": stays open while "Ekle" finds no line in the fields; answers
// the line, or nothing when closed without one.
//
// Object names: "workOrderItemDialog", "itemType", "itemDescription", "itemQuantity", "itemUnit",
// "itemUnitPrice", "itemVat", "itemCancelButton", "itemAddButton".
QCoro::Task<std::optional<CreateWorkOrderItemInput>> askNewItem(QWidget *parent);

} // namespace tavrino
