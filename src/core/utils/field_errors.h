#pragma once

#include "core/utils/failures.h"

#include <QList>
#include <QPair>
#include <QString>

namespace tavrino {

// Field key (the JSON member name; "category" for a device's category) → Turkish message, in the
// order the checks add them. A map would sort the keys; forms and texts need the checks' order.
class FieldErrors {
public:
    using Entry = QPair<QString, QString>;

    FieldErrors() = default;
    FieldErrors(std::initializer_list<Entry> entries)
        : m_entries(entries)
    {
    }

    // Like a map entry: a field's first check fixes its place, a later message replaces its text.
    void set(const QString &field, const QString &message);
    bool isEmpty() const { return m_entries.isEmpty(); }
    qsizetype size() const { return m_entries.size(); }
    // The message of one field, empty when it passed.
    QString message(const QString &field) const;
    bool contains(const QString &field) const;
    // The first message added, empty when there is none.
    QString firstMessage() const;
    const QList<Entry> &entries() const { return m_entries; }

    auto begin() const { return m_entries.cbegin(); }
    auto end() const { return m_entries.cend(); }

    friend bool operator==(const FieldErrors &a, const FieldErrors &b)
    {
        return a.m_entries == b.m_entries;
    }

private:
    QList<Entry> m_entries;
};

// A record that failed its checks before anything was sent. Forms read the messages field by
// field. Its text is the platform's default text for an object (it names the type), unless an
// area's failure says otherwise (the staff and team failures show their first message).
class ValidationFailure : public Failure {
public:
    ValidationFailure(QString typeName, FieldErrors errors);

    const FieldErrors &errors() const { return m_errors; }
    QString error(const QString &field) const { return m_errors.message(field); }
    QString firstMessage() const { return m_errors.firstMessage(); }
    // "Instance of '<type name>'".
    QString text() const override;

private:
    FieldErrors m_errors;
};

} // namespace tavrino
