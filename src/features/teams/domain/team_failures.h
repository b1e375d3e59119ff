#pragma once

#include "core/utils/failures.h"
#include "core/utils/field_errors.h"

namespace tavrino {

// A team that the server does not hold. No text of its own: it reads as the platform's default
// text for an object, which names the type.
class TeamNotFoundException : public Failure {
public:
    explicit TeamNotFoundException(QString teamId)
        : Failure(QStringLiteral("TeamNotFoundException"))
        , m_teamId(std::move(teamId))
    {
    }
    const QString &teamId() const { return m_teamId; }
    QString text() const override { return QStringLiteral("Instance of '%1'").arg(message()); }

private:
    QString m_teamId;
};

// A team refused by the checks before a write or by the server; reads as its first message.
class TeamValidationException : public ValidationFailure {
public:
    explicit TeamValidationException(FieldErrors errors)
        : ValidationFailure(QStringLiteral("TeamValidationException"), std::move(errors))
    {
    }
    QString text() const override { return firstMessage(); }
};

// A membership the server refused to add or end; reads as its message.
class TeamMembershipException : public Failure {
public:
    using Failure::Failure;
    QString text() const override { return message(); }
};

} // namespace tavrino
