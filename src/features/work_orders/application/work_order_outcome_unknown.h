#pragma once

#include "core/utils/failures.h"

namespace tavrino {

// A write of an order whose answer was lost after it may have reached the server. The controller
// has reloaded the list by the time this is raised, so the user sees what the server holds
// before trying again.
class WorkOrderOutcomeUnknownException : public Failure {
public:
    explicit WorkOrderOutcomeUnknownException(const QString &cause)
        : Failure(QStringLiteral("İşlemin sonucu bilinmiyor: değişiklik sunucuda uygulanmış "
                                 "olabilir. Liste yenilendi; tekrar denemeden önce iş emrini "
                                 "kontrol edin. (")
            + cause + u')')
    {
    }
    QString text() const override { return message(); }
};

} // namespace tavrino
