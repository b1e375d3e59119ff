/*
 * Sets up controllers over in-memory repositories so that widget tests can run the work-order
 * screens without a server. The fixture's constructor fills the employee and team fakes, builds
 * the controllers on them and runs two loads to the end; screens() then lends the controllers to
 * the widgets under test. Order writes pass through a recording repository, which notes the
 * arguments and leaves the answer to its base class. The free functions read and operate the
 * drop-downs of those screens.
 */
#pragma once

#include "fake_work_order_repository.h"
#include "features/employees/application/employee_controller.h"
#include "features/teams/application/team_controller.h"
#include "features/work_orders/application/work_order_controller.h"
#include "features/work_orders/presentation/work_order_screens.h"
#include "work_order_fixtures.h"

#include "../assets/asset_screens_fixture.h"
#include "../employees/staff_fakes.h"

#include "support/widget_lookup.h"

#include <QComboBox>
#include <QJsonArray>

#include <memory>

namespace testing {

// A work-order repository that also keeps what each order write was asked.
class RecordingWorkOrderRepository : public FakeWorkOrderRepository {
public:
    QList<tavrino::CreateWorkOrderInput> created;
    QList<tavrino::UpdateWorkOrderInput> updated;
    struct Assignment {
        QString id;
        // nullopt is kept apart from an empty string, so a test can tell "no employee passed" from
        // "empty id passed".
        std::optional<QString> employeeId;
        qint64 expectedVersion;
        QString note;
        std::optional<QString> teamId;
    };
    QList<Assignment> assigned;
    struct StatusChange {
        QString id;
        tavrino::WorkOrderStatus status;
        qint64 expectedVersion;
        QString note;
    };
    QList<StatusChange> statusChanges;

    QCoro::Task<tavrino::WorkOrder> create(tavrino::CreateWorkOrderInput input) override
    {
        // The copy must be taken before the move below, which may leave input empty. The method is
        // a plain function, not a coroutine, so the entry is there as soon as the call is made,
        // before the returned task is awaited.
        created.append(input);
        return FakeWorkOrderRepository::create(std::move(input));
    }
    QCoro::Task<tavrino::WorkOrder> update(tavrino::UpdateWorkOrderInput input) override
    {
        updated.append(input);
        return FakeWorkOrderRepository::update(std::move(input));
    }
    QCoro::Task<tavrino::WorkOrder> assign(QString id, std::optional<QString> employeeId,
        qint64 expectedVersion, QString note, std::optional<QString> teamId) override
    {
        // The braces fill Assignment by position. employeeId and teamId share a type, as do id and
        // note, so reordering the fields would still compile and would record values under the
        // wrong names.
        assigned.append({ id, employeeId, expectedVersion, note, teamId });
        return FakeWorkOrderRepository::assign(id, employeeId, expectedVersion, note, teamId);
    }
    QCoro::Task<tavrino::WorkOrder> changeStatus(
        QString id, tavrino::WorkOrderStatus status, qint64 expectedVersion, QString note) override
    {
        // Noted before the fake answers, so an entry shows that a change was attempted, not that
        // it succeeded.
        statusChanges.append({ id, status, expectedVersion, note });
        return FakeWorkOrderRepository::changeStatus(id, status, expectedVersion, note);
    }
};

// Every controller the work-order screens read, loaded with a small company: the customers and
// sites of AssetScreens; devices D1 (active), D2 (inactive), D3 (archived) at site A1 and D4 at
// A2; employees e1 (available technician), e2 (available team leader), e3 (busy technician), e4
// (dispatcher), e5 (inactive technician), e6 (archived technician); teams t1 (open), t2
// (inactive), t3 (archived). Writes answer the order "wo-new" with the code "IS-0042".
struct WorkOrderScreensFixture {
    AssetScreens places { {
        makeAsset({ .id = QStringLiteral("D1"),
            .site = QStringLiteral("A1"),
            .name = QStringLiteral("Giriş kamerası") }),
        makeAsset({ .id = QStringLiteral("D2"),
            .site = QStringLiteral("A1"),
            .name = QStringLiteral("Kayıt cihazı"),
            .active = false }),
        makeAsset({ .id = QStringLiteral("D3"),
            .site = QStringLiteral("A1"),
            .name = QStringLiteral("Eski kamera"),
            .archived = true }),
        makeAsset({ .id = QStringLiteral("D4"),
            .site = QStringLiteral("A2"),
            .name = QStringLiteral("Depo kamerası") }),
    } };
    // One log is handed to both the employee and the team repository. It has to stay declared
    // above them, because members are initialized in declaration order and both initializers read
    // it.
    std::shared_ptr<StaffCallLog> log = std::make_shared<StaffCallLog>();
    std::shared_ptr<FakeEmployeeRepository> employeeRepository
        = std::make_shared<FakeEmployeeRepository>(log);
    std::shared_ptr<FakeTeamRepository> teamRepository = std::make_shared<FakeTeamRepository>(log);
    // Held by its recording type and shared with the orders controller, so a test can read here
    // what that controller sent.
    std::shared_ptr<RecordingWorkOrderRepository> orderRepository
        = std::make_shared<RecordingWorkOrderRepository>();
    // Declared before employees, which is given a raw pointer to this controller: members are
    // destroyed in reverse order, so employees goes first and its pointer does not outlive the
    // target.
    std::unique_ptr<tavrino::TeamController> teams;
    std::unique_ptr<tavrino::EmployeeController> employees;
    std::unique_ptr<tavrino::WorkOrderController> orders;

    WorkOrderScreensFixture()
    {
        using tavrino::EmployeeAvailability;
        using tavrino::EmployeeRole;
        // Each entry names only what sets it apart; the other fields keep the defaults of
        // makeEmployee()'s argument. e1 gives neither role nor availability, so its being an
        // available technician rests on those defaults.
        employeeRepository->employees = {
            makeEmployee({ .id = QStringLiteral("e1"),
                .code = QStringLiteral("PER-1"),
                .first = QStringLiteral("Ali"),
                .last = QStringLiteral("Kaya") }),
            makeEmployee({ .id = QStringLiteral("e2"),
                .code = QStringLiteral("PER-2"),
                .first = QStringLiteral("Ayşe"),
                .last = QStringLiteral("Demir"),
                .role = EmployeeRole::teamLeader }),
            makeEmployee({ .id = QStringLiteral("e3"),
                .code = QStringLiteral("PER-3"),
                .first = QStringLiteral("Can"),
                .last = QStringLiteral("Öz"),
                .availability = EmployeeAvailability::busy }),
            makeEmployee({ .id = QStringLiteral("e4"),
                .code = QStringLiteral("PER-4"),
                .first = QStringLiteral("Deniz"),
                .last = QStringLiteral("Ak"),
                .role = EmployeeRole::dispatcher }),
            makeEmployee({ .id = QStringLiteral("e5"),
                .code = QStringLiteral("PER-5"),
                .first = QStringLiteral("Ece"),
                .last = QStringLiteral("Tan"),
                .active = false }),
            makeEmployee({ .id = QStringLiteral("e6"),
                .code = QStringLiteral("PER-6"),
                .first = QStringLiteral("Fatih"),
                .last = QStringLiteral("Er"),
                .archived = true }),
        };
        // The trailing flags are active, then archived: t2 passes false and is inactive, while t3
        // passes true, true and is archived though still active.
        teamRepository->teams = {
            makeTeam(QStringLiteral("t1"), QStringLiteral("Kuzey Ekibi")),
            makeTeam(QStringLiteral("t2"), QStringLiteral("Güney Ekibi"), std::nullopt, false),
            makeTeam(QStringLiteral("t3"), QStringLiteral("Eski Ekip"), std::nullopt, true, true),
        };
        // teams has to exist before the next line takes teams.get(); built the other way round,
        // employees would receive a null pointer.
        teams = std::make_unique<tavrino::TeamController>(teamRepository, employeeRepository);
        employees = std::make_unique<tavrino::EmployeeController>(employeeRepository, teams.get());
        orders = std::make_unique<tavrino::WorkOrderController>(orderRepository);
        runTask(teams->load());
        runTask(employees->load());
        // The minimal order would carry the code "IS-wo-new"; the member given here replaces it
        // with "IS-0042", while the id stays "wo-new".
        orderRepository->writeAnswer
            = orderWith({ { QStringLiteral("workOrderCode"), QStringLiteral("IS-0042") } },
                QStringLiteral("wo-new"));
    }
    ~WorkOrderScreensFixture()
    {
        // The destructor body runs before any member is destroyed, so dialogs close while the
        // controllers they may point to still exist, and orders is disposed while its repository
        // is alive.
        closeDialogs();
        orders->dispose();
    }

    tavrino::WorkOrderScreens screens() const
    {
        // These are borrowed pointers: the fixture keeps ownership and must outlive every widget
        // built from the result.
        return { .workOrders = orders.get(),
            .customers = places.customers.get(),
            .sites = places.sites.get(),
            .assets = places.assets.get(),
            .employees = employees.get(),
            .teams = teams.get() };
    }
};

// The entry texts of a drop-down, in order.
inline QStringList comboTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Picks the entry whose value is `value` (or whose text is `value`) as a user would.
inline void chooseEntry(QComboBox *combo, const QString &value)
{
    // A match on the value wins over one on the text, and the first match is taken. For an entry
    // "Ali Kaya" with the value "e1", either string finds it.
    int index = combo->findData(value);
    if (index < 0)
        index = combo->findText(value);
    // On failure QVERIFY2 by default returns from this helper only, which is why it is void; the
    // calling test is marked failed but runs on.
    QVERIFY2(index >= 0, qPrintable(QStringLiteral("no entry ") + value));
    combo->setCurrentIndex(index);
    // setCurrentIndex() does not emit activated(), which Qt keeps for user choices, so it is sent
    // by hand. It goes out even when the entry was already current, a case in which
    // currentIndexChanged() stays silent.
    Q_EMIT combo->activated(index);
}

} // namespace testing
