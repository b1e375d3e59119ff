#pragma once

#include <QList>
#include <QStringList>

namespace testing {

// The ids of a list of records, in order: what list assertions compare.
template <typename Record> QStringList idsOf(const QList<Record> &records)
{
    QStringList ids;
    for (const Record &record : records)
        ids << record.id();
    return ids;
}

} // namespace testing
