#pragma once

#include "core/utils/failures.h"

#include <QList>
#include <QPair>
#include <QString>

namespace tavrino {

// Field key (the JSON member name) → Turkish message, in the order the checks add them.
using CustomerFieldErrors = QList<QPair<QString, QString>>;

// A customer that failed the controller's checks; nothing was sent. Forms read the messages field
// by field; as a text it only names its type.
class CustomerValidationException : public Failure {
public:
    explicit CustomerValidationException(CustomerFieldErrors errors);

    const CustomerFieldErrors &errors() const { return m_errors; }
    // The message of one field, empty when it passed.
    QString error(const QString &field) const;
    QString firstMessage() const;
    QString text() const override;

private:
    CustomerFieldErrors m_errors;
};

} // namespace tavrino
