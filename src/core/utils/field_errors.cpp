/*
 * Keeps field messages as a small list of pairs searched from the front, so the order of insertion
 * survives, and carries that list inside a failure that forms can query.
 */
#include "core/utils/field_errors.h"

using namespace Qt::StringLiterals;

namespace tavrino {

// Setting name, phone and then name again leaves two entries: name, with its latest text, is still
// first.
void FieldErrors::set(const QString &field, const QString &message)
{
    for (Entry &entry : m_entries) {
        if (entry.first == field) {
            entry.second = message;
            return;
        }
    }
    m_entries.append({ field, message });
}

QString FieldErrors::message(const QString &field) const
{
    for (const Entry &entry : m_entries) {
        if (entry.first == field)
            return entry.second;
    }
    return {};
}

// Tells a field stored with an empty message from one not stored at all, which message() cannot.
bool FieldErrors::contains(const QString &field) const
{
    for (const Entry &entry : m_entries) {
        if (entry.first == field)
            return true;
    }
    return false;
}

QString FieldErrors::firstMessage() const
{
    return m_entries.isEmpty() ? QString() : m_entries.first().second;
}

ValidationFailure::ValidationFailure(QString typeName, FieldErrors errors)
    : Failure(std::move(typeName))
    , m_errors(std::move(errors))
{
}

QString ValidationFailure::text() const
{
    return u"Instance of '"_s + message() + u"'"_s;
}

} // namespace tavrino
