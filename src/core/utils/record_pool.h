#pragma once

#include <QHash>
#include <QString>

#include <memory>

namespace tavrino {

// Hands out one instance for equal records read by lists that load at the same time (two areas
// reading the same collection in parallel), so that a record decoded twice is held once and the
// duplicate is freed while its page is still being read, where the next page reuses its memory.
// Records are immutable values with shared data, so sharing an instance is invisible to users.
// `T` has `QString id() const` and `operator==`.
//
// Records are kept only while some load uses the pool: when the last `Use` ends, the pool lets go
// of everything, so it never outlives the lists that hold the records nor keeps an old version.
template <typename T> class RecordPool {
public:
    // One load in flight; hold it for as long as the load decodes records.
    class Use {
    public:
        explicit Use(std::shared_ptr<RecordPool> pool)
            : m_pool(std::move(pool))
        {
            ++m_pool->m_uses;
        }
        ~Use()
        {
            if (--m_pool->m_uses == 0)
                m_pool->m_records = {};
        }
        Use(const Use &) = delete;
        Use &operator=(const Use &) = delete;

    private:
        std::shared_ptr<RecordPool> m_pool;
    };

    // The pooled instance when it equals `record`, else `record`, which takes its id's place.
    T intern(T record)
    {
        if (m_uses == 0)
            return record;
        // Keyed by the id's hash, so that the pool holds no text of its own and lets go of its
        // records in one sweep; a record whose id shares the hash of another id is not pooled.
        const QString id = record.id();
        const size_t key = qHash(id);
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

    qsizetype size() const { return m_records.size(); }

private:
    QHash<size_t, T> m_records;
    int m_uses = 0;
};

} // namespace tavrino
