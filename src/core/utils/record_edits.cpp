/*
 * Maps two flags to one label; active counts only when archived is false.
 */
#include "core/utils/record_edits.h"

using namespace Qt::StringLiterals;

namespace tavrino {

QString recordStateLabel(bool archived, bool active)
{
    if (archived)
        return u"Arşivlendi"_s;
    return active ? u"Aktif"_s : u"Pasif"_s;
}

} // namespace tavrino
