#include "core/utils/iso_date_time.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace tavrino {

std::optional<QDateTime> parseIsoDateTime(const QString &text)
{
    // Qt's ISO reader also takes a few loose forms (blanks, a trailing dot); hold it to the
    // shapes the server writes.
    static const QRegularExpression shape(QRegularExpression::anchoredPattern(
        uR"(\d{4}-\d{2}-\d{2}([T ]\d{2}:\d{2}(:\d{2}([.,]\d+)?)?(Z|[+-]\d{2}(:?\d{2})?)?)?)"_s));
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    QDateTime value = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!value.isValid())
        return std::nullopt;
    if (value.timeSpec() != Qt::LocalTime)
        value = value.toUTC();
    // An offset can carry the instant out of years 1–9999, which no ISO text of the record can
    // write back.
    const int year = value.date().year();
    if (year < 1 || year > 9999)
        return std::nullopt;
    return value;
}

QString formatIsoDateTime(const QDateTime &value)
{
    return value.toString(Qt::ISODateWithMs);
}

QDate localCalendarDay(const QDateTime &value)
{
    if (value.timeSpec() == Qt::LocalTime)
        return value.date();
    return value.toLocalTime().date();
}

QString formatLocalDateForServer(const QDate &day)
{
    return QDateTime(day, QTime(0, 0), Qt::LocalTime).toString(Qt::ISODate);
}

} // namespace tavrino
