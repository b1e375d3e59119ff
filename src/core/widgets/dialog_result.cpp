/*
 * Turns the end of a dialog into something a coroutine can await. Suspending connects to the
 * dialog's finished and destroyed signals and then opens it. Whichever signal comes first stores
 * the result and queues the resumption.
 */
#include "core/widgets/dialog_result.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>

#include <coroutine>
#include <memory>

namespace tavrino {

namespace {

// Resumes once, either on finished() or on destruction, always through a queued call.
class DialogFinishedAwaiter {
public:
    explicit DialogFinishedAwaiter(QDialog *dialog)
        : m_dialog(dialog)
    {
    }

    // A null dialog never suspends, and the await gives Rejected.
    bool await_ready() const noexcept { return m_dialog.isNull(); }

    void await_suspend(std::coroutine_handle<> handle)
    {
        // Shared by both connected lambdas, so that `done` set by one is seen by the other.
        auto state = std::make_shared<State>();
        state->handle = handle;
        state->result = &m_result;
        const auto finish = [state](int result) {
            if (state->done)
                return;
            state->done = true;
            *state->result = result;
            QObject::disconnect(state->finished);
            QObject::disconnect(state->destroyed);
            // Queued on the application object, not the dialog, so the resumption still arrives
            // when the dialog is gone.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [handle = state->handle] { handle.resume(); },
                Qt::QueuedConnection);
        };
        state->finished = QObject::connect(m_dialog, &QDialog::finished, finish);
        state->destroyed = QObject::connect(
            m_dialog, &QObject::destroyed, [finish] { finish(QDialog::Rejected); });
        // Opened last, so that no ending can come before the connections exist.
        m_dialog->open();
    }

    int await_resume() const noexcept { return m_result; }

private:
    struct State {
        std::coroutine_handle<> handle;
        int *result = nullptr;
        bool done = false;
        QMetaObject::Connection finished;
        QMetaObject::Connection destroyed;
    };

    QPointer<QDialog> m_dialog;
    int m_result = QDialog::Rejected;
};

} // namespace

QCoro::Task<int> awaitDialog(QDialog *dialog)
{
    co_return co_await DialogFinishedAwaiter(dialog);
}

} // namespace tavrino
