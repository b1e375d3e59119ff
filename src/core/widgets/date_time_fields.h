#pragma once

#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <optional>

class QWidget;

namespace tavrino {

// The date and time pickers of the forms: each opens over `parent` as a dialog that a click
// outside closes with nothing, and answers the chosen value or nothing when it was closed.
//
// Object names: "datePickerDialog" with "datePickerCalendar" and "datePickerConfirm";
// "timePickerDialog" with "timePickerHour", "timePickerMinute" and "timePickerConfirm".
QCoro::Task<std::optional<QDate>> pickDate(
    QWidget *parent, QDate initial, QDate firstDate, QDate lastDate);
QCoro::Task<std::optional<QTime>> pickTime(QWidget *parent, QTime initial);

// A local date and then a time, both starting at `initial` (now when there is none), the date
// within 1 January 2024 and 1 January 2035. Nothing when no date was chosen or `parent` went
// away meanwhile; a date without a time stands at 09:00. Seconds are always 0.
QCoro::Task<std::optional<QDateTime>> pickPlannedDateTime(
    QWidget *parent, std::optional<QDateTime> initial);

// "dd.MM.yyyy HH:mm" of a local date-time, the year unpadded.
QString plannedDateTimeText(const QDateTime &value);

} // namespace tavrino
