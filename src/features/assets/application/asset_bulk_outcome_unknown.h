#pragma once

#include "core/utils/failures.h"

namespace tavrino {

// A bulk create whose request may have reached the server (a time-out after sending, an answer
// that does not decode, a session that changed while it ran): the devices may or may not exist.
// The controller has reloaded the list by the time this is raised, so the user sees what the
// server holds before saving again.
class AssetBulkOutcomeUnknownException : public Failure {
public:
    explicit AssetBulkOutcomeUnknownException(const QString &cause)
        : Failure(QStringLiteral(
                      "Toplu işlemin sonucu bilinmiyor: cihazlar sunucuda oluşturulmuş olabilir. "
                      "Liste yenilendi; yeniden kaydetmeden önce listeyi kontrol edin. (")
            + cause + u')')
    {
    }
    QString text() const override { return message(); }
};

} // namespace tavrino
