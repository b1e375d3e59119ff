#pragma once

#include <QString>

namespace tavrino {

// "Arşivlendi" before anything else, then "Aktif" or "Pasif".
QString recordStateLabel(bool archived, bool active);

} // namespace tavrino
