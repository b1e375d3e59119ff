#pragma once

#include <QList>
#include <QString>

#include <initializer_list>
#include <optional>

namespace tavrino {

// One member of an enumeration as it travels and as it is shown.
template <typename E> struct EnumEntry {
    E value;
    QString wireName; // the member name on the wire ("residentialSite")
    QString label; // the Turkish display text ("Site Yönetimi")
};

// The one table form for an enumeration: its members in display order, their wire names and
// labels, and the fallback member that an unknown or missing name reads as.
template <typename E> class EnumTable {
public:
    EnumTable(std::initializer_list<EnumEntry<E>> entries, E fallback)
        : m_entries(entries)
        , m_fallback(fallback)
    {
        for (const EnumEntry<E> &entry : m_entries)
            m_values.append(entry.value);
    }

    // Every member, in display order.
    const QList<E> &values() const { return m_values; }
    E fallback() const { return m_fallback; }

    const QString &wireName(E value) const { return entryOf(value).wireName; }
    const QString &label(E value) const { return entryOf(value).label; }

    // The member whose wire name equals `name` exactly, or nothing.
    std::optional<E> find(const QString &name) const
    {
        for (const EnumEntry<E> &entry : m_entries) {
            if (entry.wireName == name)
                return entry.value;
        }
        return std::nullopt;
    }
    // The member of `name`, the fallback for anything else.
    E fromWireName(const QString &name) const { return find(name).value_or(m_fallback); }

private:
    const EnumEntry<E> &entryOf(E value) const
    {
        for (const EnumEntry<E> &entry : m_entries) {
            if (entry.value == value)
                return entry;
        }
        return entryOf(m_fallback);
    }

    QList<EnumEntry<E>> m_entries;
    QList<E> m_values;
    E m_fallback;
};

} // namespace tavrino
