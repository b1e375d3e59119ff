/*
 * Builds customers for tests and answers customer calls from memory, with no server. A test fills
 * the queue of loads or the server list, then uses the repository itself or hands it to a
 * controller. A call logs itself at once, waits on a timer, and then answers or throws, so a test
 * can look at the time between request and answer. Creating, archiving, restoring and switching
 * the active flag change the server list, and a load with an empty queue shows their effect.
 */
#pragma once

#include "core/utils/failures.h"
#include "features/customers/domain/repositories/customer_repository.h"

#include <QList>

#include <qcoro/qcorotimer.h>

#include <chrono>
#include <deque>
#include <exception>

namespace testing {

// The members of a customer that tests vary; makeCustomer fills in the rest.
struct CustomerSample {
    QString id;
    QString code;
    QString name;
    tavrino::CustomerType type = tavrino::CustomerType::individual;
    bool active = true;
    bool archived = false;
    QString contact;
    QString phone;
    QString alternativePhone;
    QString email;
};

// One fixed instant serves as creation, update and archive time, so customers built from equal
// samples carry equal dates. The four empty braces are the tax office, tax number, billing address
// and notes.
inline tavrino::Customer makeCustomer(const CustomerSample &s)
{
    const QDateTime stamp(QDate(2024, 1, 1), QTime(9, 0), Qt::UTC);
    return tavrino::Customer(s.id, s.code, s.type, s.name, s.contact, s.phone, s.alternativePhone,
        s.email, {}, {}, {}, {}, s.active, stamp, stamp,
        s.archived ? std::optional<QDateTime>(stamp) : std::nullopt);
}

// An in-memory repository whose answers the test decides: each load takes the next entry of
// `loads` (a list or a failure, after a delay); writes answer what `answer` gives.
class FakeCustomerRepository : public tavrino::CustomerRepository {
public:
    struct Load {
        QList<tavrino::Customer> customers;
        int delayMs = 0;
        std::exception_ptr failure;
    };
    std::deque<Load> loads;
    QList<QString> calls; // "create", "update <id>", "archive <id>", …
    std::exception_ptr writeFailure;
    int writeDelayMs = 1;
    // The record a write answers; the default echoes the sent record or flips the state.
    QList<tavrino::Customer> server;

    QCoro::Task<QList<tavrino::Customer>> getAll() override
    {
        calls.append(QStringLiteral("getAll"));
        // The entry leaves the queue before the wait, so overlapping loads get theirs in the order
        // of the calls, not of the answers. An empty queue is no error: it answers the server list
        // as it stands at the call.
        Load load = loads.empty() ? Load { server } : loads.front();
        if (!loads.empty())
            loads.pop_front();
        QCoro::Task<void> wait = pause(load.delayMs);
        co_await std::move(wait);
        if (load.failure)
            std::rethrow_exception(load.failure);
        co_return load.customers;
    }
    QCoro::Task<tavrino::Customer> create(tavrino::Customer customer) override
    {
        calls.append(QStringLiteral("create"));
        QCoro::Task<void> wait = pause(writeDelayMs);
        co_await std::move(wait);
        throwIfFailing();
        // The id counts the calls logged so far, reads included: one load and then one create give
        // "new-2". The sent code is dropped for a fixed one.
        const auto created = tavrino::Customer(QStringLiteral("new-%1").arg(calls.size()),
            QStringLiteral("MUS-NEW"), customer.customerType(), customer.name(),
            customer.contactPerson(), customer.phone(), customer.alternativePhone(),
            customer.email(), customer.taxOffice(), customer.taxNumber(), customer.billingAddress(),
            customer.notes(), customer.isActive(), customer.createdAt(), customer.updatedAt(),
            std::nullopt);
        server.append(created);
        co_return created;
    }
    QCoro::Task<tavrino::Customer> update(tavrino::Customer customer) override
    {
        calls.append(QStringLiteral("update ") + customer.id());
        QCoro::Task<void> wait = pause(writeDelayMs);
        co_await std::move(wait);
        throwIfFailing();
        // The echo leaves the server list alone, so a later state change of this id still starts
        // from the old record.
        co_return customer;
    }
    QCoro::Task<tavrino::Customer> setActive(QString id, bool isActive) override
    {
        calls.append(QStringLiteral("active ") + id);
        QCoro::Task<void> wait = pause(writeDelayMs);
        co_await std::move(wait);
        throwIfFailing();
        co_return changed(id, isActive, std::nullopt);
    }
    QCoro::Task<tavrino::Customer> archive(QString id) override
    {
        calls.append(QStringLiteral("archive ") + id);
        QCoro::Task<void> wait = pause(writeDelayMs);
        co_await std::move(wait);
        throwIfFailing();
        co_return changed(id, std::nullopt, true);
    }
    QCoro::Task<tavrino::Customer> restore(QString id) override
    {
        calls.append(QStringLiteral("restore ") + id);
        QCoro::Task<void> wait = pause(writeDelayMs);
        co_await std::move(wait);
        throwIfFailing();
        co_return changed(id, std::nullopt, false);
    }

private:
    // Awaited tasks are named (core/utils/coroutines.h).
    static QCoro::Task<void> pause(int ms)
    {
        // Even a delay of 0 goes through a timer, so the caller first gets back a task that is
        // still running.
        QCoro::Task<void> sleeping = QCoro::sleepFor(std::chrono::milliseconds(ms));
        co_await std::move(sleeping);
    }
    void throwIfFailing()
    {
        // The exchange clears the failure before it is thrown, so one write fails and the next
        // succeeds. The refused write is still found in the calls, as it was logged before the
        // wait.
        if (writeFailure)
            std::rethrow_exception(std::exchange(writeFailure, nullptr));
    }
    // An empty optional keeps the present value: setActive gives none for the archive state, so an
    // archived record stays archived while its active flag changes. The record's own update time
    // becomes the archive time.
    tavrino::Customer changed(
        const QString &id, std::optional<bool> active, std::optional<bool> archived)
    {
        for (tavrino::Customer &c : server) {
            if (c.id() != id)
                continue;
            const bool isArchived = archived.value_or(c.isArchived());
            c = tavrino::Customer(c.id(), c.customerCode(), c.customerType(), c.name(),
                c.contactPerson(), c.phone(), c.alternativePhone(), c.email(), c.taxOffice(),
                c.taxNumber(), c.billingAddress(), c.notes(), active.value_or(c.isActive()),
                c.createdAt(), c.updatedAt(),
                isArchived ? std::optional<QDateTime>(c.updatedAt()) : std::nullopt);
            return c;
        }
        // Unknown to the list: answer a record nobody holds.
        return makeCustomer({ .id = id, .code = QStringLiteral("X"), .name = QStringLiteral("X") });
    }
};

} // namespace testing
