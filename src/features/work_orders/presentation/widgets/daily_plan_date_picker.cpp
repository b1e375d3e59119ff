/*
 * Lets the user choose one day from a calendar dialog and hands it back through a coroutine. The
 * two bounds limit the calendar, and the coroutine builds the dialog, suspends until it is
 * answered, and deletes it before returning.
 */
#include "features/work_orders/presentation/widgets/daily_plan_date_picker.h"

#include "core/utils/coroutines.h"
#include "core/widgets/dialog_result.h"
#include "core/widgets/outside_click_dialog.h"

#include <QCalendarWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavrino {

QDate planPickerFirstDay()
{
    return QDate(2024, 1, 1);
}

QDate planPickerLastDay()
{
    return QDate(2035, 1, 1);
}

QCoro::Task<std::optional<QDate>> pickPlanDate(QWidget *parent, QDate initial)
{
    auto *dialog = new OutsideClickDialog(parent, u"Tarih seçin"_s);
    dialog->setObjectName(u"planDatePicker"_s);
    auto *calendar = new QCalendarWidget(dialog->content());
    calendar->setObjectName(u"planDateCalendar"_s);
    // The range goes in before the selection, which the calendar clamps to it: 5 March 2040 opens
    // on 1 January 2035.
    calendar->setDateRange(planPickerFirstDay(), planPickerLastDay());
    calendar->setSelectedDate(initial);
    calendar->setGridVisible(false);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setFirstDayOfWeek(Qt::Monday);
    dialog->contentLayout()->addWidget(calendar);
    dialog->addRejectButton(u"İptal"_s)->setObjectName(u"planDateCancelButton"_s);
    dialog->addAcceptButton(u"Tamam"_s)->setObjectName(u"planDateConfirmButton"_s);
    // A double click or Enter on a day chooses it.
    QObject::connect(calendar, &QCalendarWidget::activated, dialog, &QDialog::accept);

    // The page may close while the calendar is open, and take the dialog with it.
    const QPointer<OutsideClickDialog> guard(dialog);
    QCoro::Task<int> answer = awaitDialog(dialog);
    const int result = co_await std::move(answer);
    std::optional<QDate> chosen;
    // The calendar is a child of the dialog, so it may be read only while the guard still holds;
    // if the dialog went with its parent, the delete below gets null and does nothing.
    if (guard && result == QDialog::Accepted)
        chosen = calendar->selectedDate();
    delete guard.data();
    co_return chosen;
}

} // namespace tavrino
