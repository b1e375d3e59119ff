#pragma once

#include <QCoro/QCoroTask>

class QDialog;

namespace tavrino {

// Opens the dialog with open() and completes with its result code when it finishes (Rejected if
// it is destroyed first). The coroutine resumes from the event loop, after the dialog's own
// signal handling has returned, so the caller may delete the dialog right away.
QCoro::Task<int> awaitDialog(QDialog *dialog);

} // namespace tavrino
