#pragma once

#include <QList>

#include <algorithm>

namespace tavrino {

// Makes room for `extra` more elements, growing the capacity at least twofold when it must grow.
// QList::reserve allocates exactly what it is asked for, so reserving "size + page" before every
// page copies the whole list gathered so far each time: a quadratic load.
template <typename T> void reserveForAppend(QList<T> &list, qsizetype extra)
{
    const qsizetype needed = list.size() + extra;
    if (needed <= list.capacity())
        return;
    list.reserve(std::max(needed, list.capacity() * 2));
}

} // namespace tavrino
