#pragma once

#include "core/utils/failures.h"

#include <QString>

namespace tavrino {

// Another customer already has this code; nothing was sent.
class CustomerCodeConflictException : public Failure {
public:
    explicit CustomerCodeConflictException(QString code);

    const QString &code() const { return m_code; }
    // "Müşteri kodu zaten kullanılıyor: <code>"
    QString text() const override;

private:
    QString m_code;
};

} // namespace tavrino
