#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <initializer_list>
#include <optional>
#include <span>
#include <utility>

namespace tavrino {

// The texts of one record kept together in one buffer, each behind its length, so that a list of
// 100,000 records holds one small allocation per record instead of one per text. A text is kept
// as UTF-8, or as UTF-16 when it is not well-formed (a lone surrogate), so every text reads back
// exactly as it was given. Reading a text builds a QString; an empty text costs one byte and reads
// back as a null QString. Immutable; copies share the buffer.
class PackedTexts {
public:
    PackedTexts() = default;
    explicit PackedTexts(std::initializer_list<QStringView> texts);

    // A copy with the texts at the given indexes replaced; the others are copied as they are,
    // without being read.
    PackedTexts replaced(std::span<const std::pair<int, QStringView>> texts) const;

    // One member of a record's edits: when it is set, its text takes the place of the one at
    // `index`.
    struct Edit {
        int index;
        const std::optional<QString> &text;
    };
    // What a record's copyWith keeps: a copy with the set edits in their places (as replaced).
    PackedTexts edited(std::initializer_list<Edit> edits) const;

    // The text at `index`, counted from 0 in the order given; a null QString past the end.
    QString text(int index) const;
    qsizetype bytes() const { return m_bytes.size(); }
    // Orders the texts at `index` of both as QString::compare would, without building either.
    static int compare(const PackedTexts &a, const PackedTexts &b, int index);
    // Whether the text at `index` equals `text`, without building it: a search for one id walks
    // a whole list.
    bool equals(int index, QStringView text) const;
    // The UTF-8 bytes of the text at `index` as stored, valid while this value lives; nothing when
    // the text is kept as UTF-16 (it is not well-formed). A lookup by a text in a long list can go
    // by these bytes without building a QString per record.
    std::optional<QByteArrayView> utf8(int index) const;

    friend bool operator==(const PackedTexts &a, const PackedTexts &b)
    {
        return a.m_bytes == b.m_bytes;
    }

private:
    QByteArray m_bytes;
};

} // namespace tavrino
