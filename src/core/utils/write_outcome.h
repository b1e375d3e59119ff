#pragma once

#include "core/utils/failures.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <exception>

namespace tavrino {

// Whether a failed write may still have been carried out by the server: the connection closed
// after the request was written, a wait ran out, the answer did not decode, or the company session
// changed after the answer. Failures known to come before the server acted (a refused connection,
// an error status, a rule of the client) answer false. A guard's state failure for a lost
// connection or a time-out answers as the failure it stands for.
bool mayHaveReachedServer(std::exception_ptr failure);

// A write that may or may not have been carried out. By the time it is raised the list has been
// read again, so the screen shows what the server holds before the user tries again.
class WriteOutcomeUnknownFailure : public Failure {
public:
    explicit WriteOutcomeUnknownFailure(const QString &cause);
    QString text() const override { return message(); }
};

// What a screen shows for a failed write: an unknown outcome as it is (it says itself what
// happened), any other failure after the screen's prefix ("İşlem tamamlanamadı: ").
QString writeFailureText(const QString &prefix, std::exception_ptr failure);

// The records that writes returned while a load of their list was running. The load's pages may
// have been read before the write, so once it lands each of them is put back, unless the load
// brought a newer copy (a later `updatedAt`). `Record` has id() and updatedAt().
template <typename Record> class WritesDuringLoad {
public:
    void note(const Record &record) { m_records.insert(record.id(), record); }
    void clear() { m_records.clear(); }
    bool isEmpty() const { return m_records.isEmpty(); }

    // Puts the noted records into `index` (positionOf, records, append, replace) and forgets
    // them; true when the index changed.
    template <typename Index> bool applyTo(Index &index)
    {
        bool changed = false;
        for (const Record &written : std::as_const(m_records)) {
            const qsizetype position = index.positionOf(written.id());
            if (position < 0) {
                index.append(written);
                changed = true;
                continue;
            }
            // A QDateTime or an IsoTimestamp, as the record keeps it.
            const auto loaded = index.records()[position].updatedAt();
            const auto mine = written.updatedAt();
            if (loaded.isValid() && mine.isValid() && loaded > mine)
                continue;
            index.replace(position, written);
            changed = true;
        }
        m_records.clear();
        return changed;
    }

private:
    QHash<QString, Record> m_records;
};

} // namespace tavrino
