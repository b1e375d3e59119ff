#include "core/utils/iso_date_time.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// Reads the forms the server writes for every record, "2026-03-01T10:15:30.250Z" and the same
// without fraction or zone, with plain arithmetic; anything else, and any value out of range,
// is left to the general reader below, which gives the same value for these forms.
std::optional<QDateTime> readServerForm(const QString &text)
{
    const qsizetype size = text.size();
    const bool utc = size > 0 && text.back() == u'Z';
    const qsizetype length = utc ? size - 1 : size;
    if (length != 19 && length != 23)
        return std::nullopt;
    const QChar *at = text.constData();
    const auto number = [at](qsizetype from, qsizetype digits) {
        int value = 0;
        for (qsizetype i = from; i < from + digits; ++i) {
            const char16_t c = at[i].unicode();
            if (c < u'0' || c > u'9')
                return -1;
            value = value * 10 + (c - u'0');
        }
        return value;
    };
    if (at[4] != u'-' || at[7] != u'-' || at[10] != u'T' || at[13] != u':' || at[16] != u':')
        return std::nullopt;
    if (length == 23 && at[19] != u'.')
        return std::nullopt;
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    const int millisecond = length == 23 ? number(20, 3) : 0;
    if (year < 1 || month < 0 || day < 0 || hour < 0 || hour > 23 || minute < 0 || minute > 59
        || second < 0 || second > 59 || millisecond < 0)
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return QDateTime(date, QTime(hour, minute, second, millisecond), utc ? Qt::UTC : Qt::LocalTime);
}

} // namespace

std::optional<QDateTime> parseIsoDateTime(const QString &text)
{
    if (std::optional<QDateTime> value = readServerForm(text))
        return value;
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
