#pragma once

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QString>

#include <memory>
#include <utility>

namespace tavrino {

// Hands out one instance for equal records read by lists that load at the same time (two areas
// reading the same collection in parallel), so that a record decoded twice is held once and the
// duplicate is freed while its page is still being read, where the next page reuses its memory.
// Records are immutable values with shared data, so sharing an instance is invisible to users.
// `T` has `QString id() const` and `operator==`.
//
// Records are kept only while some load uses the pool: when the last `Use` ends, the pool lets go
// of everything, so it never outlives the lists that hold the records nor keeps an old version.
// Safe across threads: pages decode on the thread pool and pool their records there.
template <typename T> class RecordPool {
public:
    // One load in flight; hold it for as long as the load decodes records.
    class Use {
    public:
        explicit Use(std::shared_ptr<RecordPool> pool)
            : m_pool(std::move(pool))
        {
            const QMutexLocker lock(&m_pool->m_mutex);
            ++m_pool->m_uses;
        }
        ~Use()
        {
            QHash<size_t, T> released;
            {
                const QMutexLocker lock(&m_pool->m_mutex);
                if (--m_pool->m_uses == 0)
                    released = std::exchange(m_pool->m_records, {});
            }
            // `released` frees its records here, with the lock no longer held.
        }
        Use(const Use &) = delete;
        Use &operator=(const Use &) = delete;

    private:
        std::shared_ptr<RecordPool> m_pool;
    };

    // The pooled instance when it equals `record`, else `record`, which takes its id's place.
    T intern(T record)
    {
        // The id and its hash are taken before the lock, so that threads wait on each other only
        // for the table itself.
        const QString id = record.id();
        const size_t key = qHash(id);
        const QMutexLocker lock(&m_mutex);
        if (m_uses == 0)
            return record;
        // Keyed by the id's hash, so that the pool holds no text of its own and lets go of its
        // records in one sweep; a record whose id shares the hash of another id is not pooled.
        const auto found = m_records.find(key);
        if (found == m_records.end()) {
            m_records.insert(key, record);
        } else if (*found == record) {
            return *found;
        } else if (found->id() == id) {
            *found = record;
        }
        return record;
    }

    qsizetype size() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_records.size();
    }

private:
    mutable QMutex m_mutex;
    QHash<size_t, T> m_records;
    int m_uses = 0;
};

} // namespace tavrino
