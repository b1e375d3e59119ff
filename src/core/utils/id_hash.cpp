/*
 * Narrows qHash to 32 bits; a lone surrogate does not survive the UTF-8 round trip, which selects
 * the text hash.
 */
#include "core/utils/id_hash.h"

#include <QHashFunctions>

namespace tavrino {

quint32 idHashOfUtf8(QByteArrayView utf8)
{
    return quint32(qHash(utf8));
}

quint32 idHash(const QString &id)
{
    const QByteArray utf8 = id.toUtf8();
    if (QString::fromUtf8(utf8) == id)
        return idHashOfUtf8(QByteArrayView(utf8));
    return quint32(qHash(id));
}

} // namespace tavrino
