#pragma once

#include <QObject>
#include <QPointer>

namespace tavrino {

// Two rules for every coroutine of this client.
//
// Awaited calls are named first. GCC 12 destroys braced temporaries (and other non-trivial
// temporaries) twice when they stand inside a co_await expression, which ASan reports as a
// use-after-free. Build the task in a statement of its own, then await it:
//     QCoro::Task<Customer> call = repository->archive(id);
//     const Customer archived = co_await std::move(call);
// GCC 12 also moves from a non-const member named in co_return: returning `m_items` that way
// empties the member. Return a copy made before the statement; scripts/check_sources refuses it.
//
// The object that started a coroutine may be gone when it resumes (a sign-out, a company switch
// or a renewal replaces the whole shell). Take a Lifetime before the first co_await and ask it
// after every one; copy what the coroutine needs from members before the first suspension.

// Whether the object that started a coroutine is still there to take its answer.
//     const Lifetime alive(this);
//     …co_await…;
//     if (!alive)
//         co_return;
class Lifetime {
public:
    explicit Lifetime(const QObject *object)
        : m_object(object)
    {
    }
    // Also over once `*disposed` is set: for objects that are let go of before they are deleted.
    // `disposed` is a member of `object` and is read only while `object` lives.
    Lifetime(const QObject *object, const bool *disposed)
        : m_object(object)
        , m_disposed(disposed)
    {
    }

    explicit operator bool() const { return m_object && !(m_disposed && *m_disposed); }

private:
    QPointer<const QObject> m_object;
    const bool *m_disposed = nullptr;
};

} // namespace tavrino
