#pragma once

#include <QString>

#include <optional>

namespace tavrino {

// Shared steps of the records' copyWith and their state column.

// An edit that names a field replaces it; an absent one keeps it.
inline void takeEdit(QString &field, const std::optional<QString> &edit)
{
    if (edit)
        field = *edit;
}

// "Arşivlendi" before anything else, then "Aktif" or "Pasif".
QString recordStateLabel(bool archived, bool active);

} // namespace tavrino
