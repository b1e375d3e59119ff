#pragma once

#include <QCoro/QCoroTask>
#include <QDate>

#include <optional>

class QWidget;

namespace tavrino {

// The first and last day the plan's date picker offers.
QDate planPickerFirstDay();
QDate planPickerLastDay();

// A calendar over `parent` opened on `initial` (a day outside the offered range opens on the
// nearest end of it); answers the chosen day, or nothing when it was cancelled.
//
// Object names: "planDatePicker", "planDateCalendar", "planDateConfirmButton",
// "planDateCancelButton".
QCoro::Task<std::optional<QDate>> pickPlanDate(QWidget *parent, QDate initial);

} // namespace tavrino
