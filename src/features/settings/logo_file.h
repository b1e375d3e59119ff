#pragma once

#include "core/utils/failures.h"

#include <QByteArray>
#include <QString>

namespace tavrino {

// The largest logo the server takes, as the path field's label tells the user.
inline constexpr qint64 kMaxLogoFileBytes = 1024 * 1024;

// A logo path the client refuses before reading it whole; the text is the reason alone.
class LogoFileFailure : public Failure {
public:
    using Failure::Failure;
    QString text() const override { return message(); }
};

// Reads the logo file at `path`. A path that names nothing fails with the state failure
// "Dosya bulunamadı: " and the path; a directory, device or other non-regular file, a file over
// `maxBytes` and an unreadable file fail with LogoFileFailure. At most `maxBytes` + 1 bytes are
// ever read, so a file that grows after the check is still refused.
QByteArray readLogoFile(const QString &path, qint64 maxBytes = kMaxLogoFileBytes);

} // namespace tavrino
