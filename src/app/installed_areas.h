#pragma once

#include "app/area.h"

#include <QList>

namespace tavrino {

// Every area of the client, in the order their controllers are made: an area reads the
// controllers of those before it.
const QList<AreaInstall> &installedAreas();

} // namespace tavrino
