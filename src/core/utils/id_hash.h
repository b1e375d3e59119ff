#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace tavrino {

// One 32-bit hash of a record id, the same whether the id is at hand as a text or as the UTF-8
// bytes a packed record keeps (PackedTexts::utf8), so that a long list can be searched for ids
// through an array of these instead of a visit to every record. Equal ids hash alike; a match is
// confirmed on the ids themselves.
quint32 idHashOfUtf8(QByteArrayView utf8);
// A well-formed text hashes as its UTF-8 bytes; one that is not (a lone surrogate, which a packed
// record keeps as UTF-16) hashes as a text.
quint32 idHash(const QString &id);

// The hash of a record's id, read through `idUtf8()` when the record keeps the bytes.
template <typename Record> quint32 recordIdHash(const Record &record)
{
    if (const std::optional<QByteArrayView> utf8 = record.idUtf8())
        return idHashOfUtf8(*utf8);
    return idHash(record.id());
}

} // namespace tavrino
