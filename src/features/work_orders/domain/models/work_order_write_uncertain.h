#pragma once

#include "core/utils/failures.h"

namespace tavrino {

// A write that failed in a way that may have reached the server (a time-out after sending, a
// connection lost after the request was written, an answer that does not decode, a session that
// changed meanwhile). It reads exactly as the failure it stands for, so the user sees the same
// text; the controller tells it apart to reload before the write can be offered again.
class WorkOrderWriteUncertain : public Failure {
public:
    WorkOrderWriteUncertain(QString message, QString shownText)
        : Failure(std::move(message))
        , m_text(std::move(shownText))
    {
    }
    QString text() const override { return m_text; }

private:
    QString m_text;
};

} // namespace tavrino
