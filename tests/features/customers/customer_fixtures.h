/*
 * Supplies the customer tests with short sample records and with a repository that lives in
 * memory. makeCustomer() turns a CustomerSample into a full Customer, and FakeCustomerRepository
 * answers the controller's calls with such records. Its writes share one course: note the call,
 * wait in writeWait(), then answer. The test prepares `server`, the queued loads and the write
 * failure beforehand and reads `calls` afterwards.
 */
#pragma once

#include "core/utils/failures.h"
#include "features/customers/domain/repositories/customer_repository.h"
#include "support/fake_list_repository.h"

#include <QList>

namespace testing {

// The members of a customer that tests vary; makeCustomer fills in the rest.
struct CustomerSample {
    // Tests use designated initializers, which must follow the order of declaration, so moving a
    // member breaks them.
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

inline tavrino::Customer makeCustomer(const CustomerSample &s)
{
    // One fixed UTC time for all samples: two records made alike are equally old, which matters
    // where a load and a write are compared by age.
    const QDateTime stamp(QDate(2024, 1, 1), QTime(9, 0), Qt::UTC);
    return tavrino::Customer(s.id, s.code, s.type, s.name, s.contact, s.phone, s.alternativePhone,
        s.email, {}, {}, {}, {}, s.active, stamp, stamp,
        s.archived ? std::optional<QDateTime>(stamp) : std::nullopt);
}

// An in-memory customer repository (see FakeListRepository); writes echo the sent record or
// change the state of the record in `server`.
class FakeCustomerRepository : public tavrino::CustomerRepository,
                               public FakeListRepository<tavrino::Customer> {
public:
    QCoro::Task<QList<tavrino::Customer>> getAll() override { return nextLoad(); }
    QCoro::Task<tavrino::Customer> create(tavrino::Customer customer) override
    {
        // Noted before the wait, so a write that then fails is still found in `calls`.
        calls.append(QStringLiteral("create"));
        QCoro::Task<void> wait = writeWait();
        co_await std::move(wait);
        // The number is the position of this call in `calls`: a create that follows one getAll
        // becomes new-2.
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
        QCoro::Task<void> wait = writeWait();
        co_await std::move(wait);
        // Echoes the sent record and leaves `server` as it was, unlike create() and changed().
        co_return customer;
    }
    QCoro::Task<tavrino::Customer> setActive(QString id, bool isActive) override
    {
        calls.append(QStringLiteral("active ") + id);
        QCoro::Task<void> wait = writeWait();
        co_await std::move(wait);
        co_return changed(id, isActive, std::nullopt);
    }
    QCoro::Task<tavrino::Customer> archive(QString id) override
    {
        calls.append(QStringLiteral("archive ") + id);
        QCoro::Task<void> wait = writeWait();
        co_await std::move(wait);
        co_return changed(id, std::nullopt, true);
    }
    QCoro::Task<tavrino::Customer> restore(QString id) override
    {
        calls.append(QStringLiteral("restore ") + id);
        QCoro::Task<void> wait = writeWait();
        co_await std::move(wait);
        co_return changed(id, std::nullopt, false);
    }

private:
    // An empty optional means "keep what the record has", so setActive() leaves the archive state
    // alone and archive() leaves the active state alone.
    tavrino::Customer changed(
        const QString &id, std::optional<bool> active, std::optional<bool> archived)
    {
        for (tavrino::Customer &c : server) {
            if (c.id() != id)
                continue;
            const bool isArchived = archived.value_or(c.isArchived());
            // updatedAt is carried over unchanged, so a record written here doesn't look newer
            // than its loaded copy.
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
