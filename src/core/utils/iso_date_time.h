#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrino {

// ISO-8601 reading and writing of record dates: a zone ("Z" or an offset) gives a UTC instant,
// no zone a local time; written back as "…Z" for UTC and without a zone for local times. Only the
// shapes a server writes are read: a date, optionally a time with fractions and a zone.
std::optional<QDateTime> parseIsoDateTime(const QString &text);
QString formatIsoDateTime(const QDateTime &value);

// The calendar day a user means by a record date: a zoned instant is shown, filtered and edited
// as its local day, so an edit-and-save never moves it; a zone-less value stands as it is.
QDate localCalendarDay(const QDateTime &value);

// What the client sends for a date the user picked: local date-time text without a zone,
// midnight for a date-only field ("2026-03-01T00:00:00").
QString formatLocalDateForServer(const QDate &day);

} // namespace tavrino
