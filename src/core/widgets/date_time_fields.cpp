/*
 * Runs the date and time dialogs as coroutines that suspend while a dialog is open.
 * pickPlannedDateTime chains the two: pickDate first, then pickTime, then one local date-time from
 * both answers. The parent, and the dialog with it, can be destroyed during any of these waits, so
 * each function checks what it still holds before touching it again.
 */
#include "core/widgets/date_time_fields.h"

#include "core/utils/coroutines.h"
#include "core/widgets/dialog_result.h"
#include "core/widgets/outside_click_dialog.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// Wrapping joins the ends of the range: a step up from 23 hours or 59 minutes lands on 0, and a
// step down from 0 on the maximum.
QSpinBox *twoDigitBox(const QString &objectName, const QString &accessibleName, int maximum,
    int value, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(objectName);
    box->setAccessibleName(accessibleName);
    box->setRange(0, maximum);
    box->setWrapping(true);
    box->setValue(value);
    return box;
}

// Pads on the left only: 7 becomes "07", while 12 stays as it is.
QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}

} // namespace

QCoro::Task<std::optional<QDate>> pickDate(
    QWidget *parent, QDate initial, QDate firstDate, QDate lastDate)
{
    QPointer<OutsideClickDialog> dialog = new OutsideClickDialog(parent, u"Tarih seçin"_s);
    dialog->setObjectName(u"datePickerDialog"_s);
    auto *calendar = new QCalendarWidget(dialog->content());
    calendar->setObjectName(u"datePickerCalendar"_s);
    calendar->setAccessibleName(u"Tarih"_s);
    calendar->setDateRange(firstDate, lastDate);
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // A date outside the range is shown as the nearest one the calendar holds.
    calendar->setSelectedDate(initial);
    dialog->contentLayout()->addWidget(calendar);
    dialog->addRejectButton(u"İptal"_s)->setObjectName(u"datePickerCancel"_s);
    dialog->addAcceptButton(u"Tamam"_s)->setObjectName(u"datePickerConfirm"_s);
    // A double click or Enter on a day accepts at once, without the confirm button.
    QObject::connect(calendar, &QCalendarWidget::activated, dialog, &QDialog::accept);

    QCoro::Task<int> shown = awaitDialog(dialog);
    const int result = co_await std::move(shown);
    // The guarded pointer is null when the dialog was destroyed during the wait. The calendar is
    // its descendant and is gone too, so this test has to come before selectedDate().
    if (!dialog)
        co_return std::nullopt;
    const QDate chosen = calendar->selectedDate();
    dialog->deleteLater();
    if (result != QDialog::Accepted)
        co_return std::nullopt;
    co_return chosen;
}

QCoro::Task<std::optional<QTime>> pickTime(QWidget *parent, QTime initial)
{
    QPointer<OutsideClickDialog> dialog = new OutsideClickDialog(parent, u"Saat seçin"_s);
    dialog->setObjectName(u"timePickerDialog"_s);
    auto *row = new QWidget(dialog->content());
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QSpinBox *hour = twoDigitBox(u"timePickerHour"_s, u"Saat"_s, 23, initial.hour(), row);
    QSpinBox *minute = twoDigitBox(u"timePickerMinute"_s, u"Dakika"_s, 59, initial.minute(), row);
    auto *colon = new QLabel(u":"_s, row);
    colon->setTextFormat(Qt::PlainText);
    layout->addWidget(hour);
    layout->addWidget(colon);
    layout->addWidget(minute);
    layout->addStretch(1);
    dialog->contentLayout()->addWidget(row);
    dialog->addRejectButton(u"İptal"_s)->setObjectName(u"timePickerCancel"_s);
    dialog->addAcceptButton(u"Tamam"_s)->setObjectName(u"timePickerConfirm"_s);

    QCoro::Task<int> shown = awaitDialog(dialog);
    const int result = co_await std::move(shown);
    // The spin boxes go with the dialog, so they are read only after this test.
    if (!dialog)
        co_return std::nullopt;
    const QTime chosen(hour->value(), minute->value());
    dialog->deleteLater();
    if (result != QDialog::Accepted)
        co_return std::nullopt;
    co_return chosen;
}

QCoro::Task<std::optional<QDateTime>> pickPlannedDateTime(
    QWidget *parent, std::optional<QDateTime> initial)
{
    // Taken before the first wait, while `parent` still exists; afterwards `alive` is what tells
    // whether the pointer may be used.
    const Lifetime alive(parent);
    const QDateTime now = QDateTime::currentDateTime();
    // The pickers work in local time: at three hours ahead of UTC, an initial 22:30 UTC opens on
    // the next day at 01:30.
    const QDateTime start = initial ? initial->toLocalTime() : now;
    QCoro::Task<std::optional<QDate>> datePicked
        = pickDate(parent, start.date(), QDate(2024, 1, 1), QDate(2035, 1, 1));
    const std::optional<QDate> date = co_await std::move(datePicked);
    // Leaving the date dialog ends the whole choice, and the time dialog must not open over a
    // parent that is gone.
    if (!date || !alive)
        co_return std::nullopt;
    QCoro::Task<std::optional<QTime>> timePicked
        = pickTime(parent, QTime(start.time().hour(), start.time().minute()));
    const std::optional<QTime> time = co_await std::move(timePicked);
    // An empty `time` is no reason to stop here, unlike an empty date: 5 March 2025 with the time
    // dialog cancelled gives 05.03.2025 09:00.
    if (!alive)
        co_return std::nullopt;
    co_return QDateTime(*date, time ? QTime(time->hour(), time->minute()) : QTime(9, 0));
}

// Put together from plain numbers, so the system locale changes neither order nor digits: 5 March
// 2025, 07:04 reads "05.03.2025 07:04".
QString plannedDateTimeText(const QDateTime &value)
{
    const QDateTime local = value.toLocalTime();
    return twoDigits(local.date().day()) + u'.' + twoDigits(local.date().month()) + u'.'
        + QString::number(local.date().year()) + u' ' + twoDigits(local.time().hour()) + u':'
        + twoDigits(local.time().minute());
}

} // namespace tavrino
