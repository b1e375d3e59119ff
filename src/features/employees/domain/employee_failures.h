#pragma once

#include "core/utils/failures.h"
#include "core/utils/field_errors.h"

namespace tavrino {

// A staff record or skill that failed its checks before anything was sent. Its text is the
// first message, in the order the checks added them.
class EmployeeValidationException : public ValidationFailure {
public:
    explicit EmployeeValidationException(FieldErrors errors)
        : ValidationFailure(QStringLiteral("EmployeeValidationException"), std::move(errors))
    {
    }
    QString text() const override { return firstMessage(); }
};

// The failures below carry one value and no text of their own: they read as the platform's
// default text for an object, which names the type.
class EmployeeNotFoundException : public Failure {
public:
    explicit EmployeeNotFoundException(QString id)
        : Failure(QStringLiteral("EmployeeNotFoundException"))
        , m_id(std::move(id))
    {
    }
    const QString &id() const { return m_id; }
    QString text() const override { return QStringLiteral("Instance of '%1'").arg(message()); }

private:
    QString m_id;
};

class EmployeeSkillNotFoundException : public Failure {
public:
    explicit EmployeeSkillNotFoundException(QString id)
        : Failure(QStringLiteral("EmployeeSkillNotFoundException"))
        , m_id(std::move(id))
    {
    }
    const QString &id() const { return m_id; } // "" for a new skill
    QString text() const override { return QStringLiteral("Instance of '%1'").arg(message()); }

private:
    QString m_id;
};

class EmployeeSkillConflictException : public Failure {
public:
    explicit EmployeeSkillConflictException(QString name)
        : Failure(QStringLiteral("EmployeeSkillConflictException"))
        , m_name(std::move(name))
    {
    }
    const QString &name() const { return m_name; } // the trimmed name that was sent
    QString text() const override { return QStringLiteral("Instance of '%1'").arg(message()); }

private:
    QString m_name;
};

} // namespace tavrino
