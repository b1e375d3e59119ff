#include "features/employees/application/employee_controller.h"

#include "core/utils/coroutines.h"
#include "core/utils/failures.h"
#include "core/utils/indexed_rows.h"
#include "core/utils/turkish_text.h"
#include "core/utils/write_outcome.h"
#include "features/employees/domain/employee_failures.h"
#include "features/teams/application/team_controller.h"

using namespace Qt::StringLiterals;

namespace tavrino {

EmployeeController::EmployeeController(
    std::shared_ptr<EmployeeRepository> repository, TeamController *teamController, QObject *parent)
    : QObject(parent)
    , m_repository(std::move(repository))
    , m_teamController(teamController)
{
    // Team names and memberships feed the search and the team filter; the pages that show team
    // data listen to the team controller themselves.
    if (teamController) {
        connect(teamController, &TeamController::changed, this, [this] {
            m_index.invalidateNames();
            m_filtered.reset();
            clampPage();
        });
    }
}

EmployeeController::~EmployeeController() = default;

QList<EmployeeSkill> EmployeeController::activeSkills() const
{
    QList<EmployeeSkill> offered;
    for (const EmployeeSkill &skill : m_skills) {
        if (skill.isOffered())
            offered.append(skill);
    }
    return offered;
}

const std::vector<int> &EmployeeController::filteredIndexes() const
{
    return m_filtered.get([this] {
        EmployeeListIndex::Query query;
        query.foldedText = normalizeSearchText(m_searchQuery.trimmed());
        query.role = m_roleFilter;
        query.availability = m_availabilityFilter;
        if (m_teamFilter) {
            QSet<QString> members;
            if (m_teamController) {
                for (const TeamMembership &m :
                    m_teamController->membershipsForTeam(*m_teamFilter)) {
                    if (m.isCurrent())
                        members.insert(m.employeeId());
                }
            }
            query.teamMembers = std::move(members);
        }
        query.skillId = m_skillFilter;
        query.status = m_statusFilter;
        query.sortField = m_sortField;
        query.ascending = m_sortAscending;
        QHash<QString, QString> skillNameOf;
        for (const EmployeeSkill &skill : m_skills) {
            if (!skillNameOf.contains(skill.id()))
                skillNameOf.insert(skill.id(), skill.name());
        }
        const EmployeeListIndex::Names skillNames = [&skillNameOf](const Employee &e) {
            QStringList names;
            for (const QString &id : e.skillIds()) {
                const auto name = skillNameOf.constFind(id);
                if (name != skillNameOf.cend())
                    names.append(*name);
            }
            return names;
        };
        const QPointer<TeamController> teams = m_teamController;
        const EmployeeListIndex::Names teamNames = [&teams](const Employee &e) {
            return teams ? teams->teamNamesForEmployee(e.id()) : QStringList();
        };
        return m_index.filter(m_employees, query, skillNames, teamNames);
    });
}

QList<Employee> EmployeeController::filteredEmployees() const
{
    return indexed_rows::pick(m_employees, filteredIndexes());
}

qsizetype EmployeeController::filteredCount() const
{
    return qsizetype(filteredIndexes().size());
}

int EmployeeController::pageCount() const
{
    return paging::pageCount(filteredCount(), m_pageSize);
}

QList<Employee> EmployeeController::currentPageEmployees() const
{
    return indexed_rows::pickPage(m_employees, filteredIndexes(), m_page, m_pageSize);
}

EmployeeSummary EmployeeController::summary() const
{
    EmployeeSummary summary;
    for (const Employee &e : m_employees) {
        if (e.isArchived())
            continue;
        ++summary.total;
        if (e.isActive())
            ++summary.active;
        if (e.role() == EmployeeRole::technician) {
            ++summary.technicians;
            if (e.isActive() && e.availability() == EmployeeAvailability::available)
                ++summary.availableTechnicians;
        }
    }
    if (m_teamController)
        summary.activeTeams = m_teamController->summary().activeTeams;
    return summary;
}

std::optional<Employee> EmployeeController::byId(const QString &id) const
{
    const qsizetype position = indexed_rows::positionOfId(m_employees, id);
    return position < 0 ? std::nullopt : std::optional<Employee>(m_employees[position]);
}

std::optional<EmployeeSkill> EmployeeController::skillById(const QString &id) const
{
    const qsizetype position = indexed_rows::positionOfId(m_skills, id);
    return position < 0 ? std::nullopt : std::optional<EmployeeSkill>(m_skills[position]);
}

QString EmployeeController::skillNames(const Employee &employee) const
{
    QStringList names;
    for (const QString &id : employee.skillIds()) {
        if (const auto skill = skillById(id))
            names.append(skill->name());
    }
    return names.join(u", "_s);
}

QList<Team> EmployeeController::teamsFor(const Employee &employee) const
{
    return m_teamController ? m_teamController->teamsForEmployee(employee.id()) : QList<Team>();
}

std::optional<Employee> EmployeeController::recordForEditing(const QString &id) const
{
    const std::optional<Employee> record = byId(id);
    return record ? std::optional<Employee>(record->withValidWorkingDays()) : std::nullopt;
}

void EmployeeController::clampPage()
{
    m_page = paging::clampPage(m_page, pageCount());
}

void EmployeeController::viewChanged(bool backToFirstPage)
{
    m_filtered.reset();
    if (backToFirstPage)
        m_page = 0;
    Q_EMIT changed();
}

void EmployeeController::listChanged()
{
    m_index.invalidateRecords();
    m_filtered.reset();
    clampPage();
    Q_EMIT recordsChanged();
    Q_EMIT changed();
}

void EmployeeController::setSearchQuery(const QString &text)
{
    m_searchQuery = text;
    viewChanged(true);
}

void EmployeeController::setRoleFilter(std::optional<EmployeeRole> role)
{
    m_roleFilter = role;
    viewChanged(true);
}

void EmployeeController::setAvailabilityFilter(std::optional<EmployeeAvailability> availability)
{
    m_availabilityFilter = availability;
    viewChanged(true);
}

void EmployeeController::setTeamFilter(std::optional<QString> teamId)
{
    m_teamFilter = std::move(teamId);
    viewChanged(true);
}

void EmployeeController::setSkillFilter(std::optional<QString> skillId)
{
    m_skillFilter = std::move(skillId);
    viewChanged(true);
}

void EmployeeController::setStatusFilter(EmployeeStatusFilter filter)
{
    m_statusFilter = filter;
    viewChanged(true);
}

bool EmployeeController::setPageSize(int size)
{
    if (!paging::choosePageSize(size, m_pageSize, m_page))
        return false;
    Q_EMIT changed();
    return true;
}

void EmployeeController::sortBy(EmployeeSortField field)
{
    paging::toggleSort(m_sortField, m_sortAscending, field);
    viewChanged(false);
}

void EmployeeController::setPage(int page)
{
    m_page = paging::clampPage(page, pageCount());
    Q_EMIT changed();
}

void EmployeeController::rememberWrite(const Employee &employee)
{
    if (m_loading)
        m_writtenDuringLoad.insert(employee.id(), employee);
}

QList<Employee> EmployeeController::withWritesDuringLoad(QList<Employee> loaded) const
{
    for (auto it = m_writtenDuringLoad.cbegin(); it != m_writtenDuringLoad.cend(); ++it) {
        const qsizetype position = indexed_rows::positionOfId(loaded, it.key());
        if (position < 0)
            loaded.append(it.value());
        else if (loaded[position].updatedAt() < it.value().updatedAt())
            loaded[position] = it.value();
    }
    return loaded;
}

void EmployeeController::replaceEmployee(const Employee &employee)
{
    rememberWrite(employee);
    const qsizetype position = indexed_rows::positionOfId(m_employees, employee.id());
    if (position < 0)
        return;
    m_employees[position] = employee;
    listChanged();
}

void EmployeeController::replaceSkill(const EmployeeSkill &skill)
{
    const qsizetype position = indexed_rows::positionOfId(m_skills, skill.id());
    if (position < 0)
        return;
    m_skills[position] = skill;
    m_index.invalidateNames();
    m_filtered.reset();
    Q_EMIT changed();
}

Employee EmployeeController::normalize(const Employee &employee)
{
    return employee.copyWith({ .firstName = employee.firstName().trimmed(),
        .lastName = employee.lastName().trimmed(),
        .phone = employee.phone().trimmed(),
        .alternativePhone = employee.alternativePhone().trimmed(),
        .email = employee.email().trimmed(),
        .jobTitle = employee.jobTitle().trimmed(),
        .department = employee.department().trimmed(),
        .workingHours = employee.workingHours().trimmed(),
        .notes = employee.notes().trimmed() });
}

// The coroutines below follow core/utils/coroutines.h: named awaited calls, and a Lifetime asked
// after every co_await.
template <typename T> QCoro::Task<T> EmployeeController::write(QCoro::Task<T> call)
{
    const Lifetime alive(this);
    std::exception_ptr failure;
    try {
        co_return co_await std::move(call);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive || !mayHaveReachedServer(failure))
        std::rethrow_exception(failure);
    // The server may have acted: show what it now holds before the user tries again.
    QCoro::Task<void> reload = load();
    co_await std::move(reload);
    throw OutcomeUnknownFailure(failureText(failure));
}

QCoro::Task<void> EmployeeController::load()
{
    const Lifetime alive(this);
    const quint64 ticket = m_loads.begin();
    const std::shared_ptr<EmployeeRepository> repository = m_repository;
    if (!m_loading)
        m_writtenDuringLoad.clear();
    m_loading = true;
    m_errorMessage.reset();
    Q_EMIT changed();
    const auto current = [&alive, ticket, this] { return alive && m_loads.isNewest(ticket); };

    std::exception_ptr failure;
    try {
        QCoro::Task<QList<Employee>> staffCall = repository->getAll();
        QList<Employee> staff = co_await std::move(staffCall);
        if (!current())
            co_return;
        m_employees = withWritesDuringLoad(std::move(staff));
        listChanged();
        QCoro::Task<QList<EmployeeSkill>> skillCall = repository->getSkills();
        QList<EmployeeSkill> skills = co_await std::move(skillCall);
        if (!current())
            co_return;
        m_skills = std::move(skills);
        m_index.invalidateNames();
        m_filtered.reset();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!current())
        co_return;
    if (failure)
        m_errorMessage = u"Personel verileri yüklenemedi: "_s + failureText(failure);
    m_loading = false;
    m_writtenDuringLoad.clear();
    clampPage();
    Q_EMIT changed();
}

QCoro::Task<void> EmployeeController::refreshTeamStaff()
{
    if (m_teamController) {
        QCoro::Task<void> refresh = m_teamController->refreshEmployeesAfterWrite();
        co_await std::move(refresh);
    }
}

QCoro::Task<Employee> EmployeeController::create(Employee employee)
{
    const Lifetime alive(this);
    QCoro::Task<Employee> call = m_repository->create(normalize(employee));
    QCoro::Task<Employee> written = write(std::move(call));
    Employee created = co_await std::move(written);
    if (!alive)
        co_return created;
    rememberWrite(created);
    m_employees.append(created);
    m_page = 0;
    listChanged();
    QCoro::Task<void> refresh = refreshTeamStaff();
    co_await std::move(refresh);
    co_return created;
}

QCoro::Task<Employee> EmployeeController::update(Employee employee)
{
    const Lifetime alive(this);
    const QPointer<TeamController> teams = m_teamController;
    QCoro::Task<Employee> call = m_repository->update(normalize(employee));
    QCoro::Task<Employee> written = write(std::move(call));
    Employee updated = co_await std::move(written);
    if (!alive)
        co_return updated;
    replaceEmployee(updated);
    if (teams && (!updated.isActive() || updated.isArchived())) {
        QCoro::Task<void> clear = teams->clearLeadershipForEmployee(updated.id());
        co_await std::move(clear);
        if (!alive)
            co_return updated;
    }
    QCoro::Task<void> refresh = refreshTeamStaff();
    co_await std::move(refresh);
    co_return updated;
}

QCoro::Task<void> EmployeeController::setActive(QString id, bool isActive)
{
    const Lifetime alive(this);
    const QPointer<TeamController> teams = m_teamController;
    QCoro::Task<Employee> call = m_repository->setActive(id, isActive);
    QCoro::Task<Employee> written = write(std::move(call));
    const Employee changedRecord = co_await std::move(written);
    if (!alive)
        co_return;
    replaceEmployee(changedRecord);
    if (teams && !isActive) {
        QCoro::Task<void> clear = teams->clearLeadershipForEmployee(id);
        co_await std::move(clear);
        if (!alive)
            co_return;
    }
    QCoro::Task<void> refresh = refreshTeamStaff();
    co_await std::move(refresh);
}

QCoro::Task<void> EmployeeController::archive(QString id)
{
    const Lifetime alive(this);
    if (!byId(id))
        throw EmployeeNotFoundException(id);
    const std::shared_ptr<EmployeeRepository> repository = m_repository;
    if (const QPointer<TeamController> teams = m_teamController) {
        QCoro::Task<void> end = teams->endActiveMembershipsForEmployee(id);
        co_await std::move(end);
        if (!alive)
            co_return;
    }
    QCoro::Task<Employee> call = repository->archive(id);
    QCoro::Task<Employee> written = write(std::move(call));
    const Employee archived = co_await std::move(written);
    if (!alive)
        co_return;
    replaceEmployee(archived);
    QCoro::Task<void> refresh = refreshTeamStaff();
    co_await std::move(refresh);
}

QCoro::Task<void> EmployeeController::restore(QString id)
{
    const Lifetime alive(this);
    QCoro::Task<Employee> call = m_repository->restore(std::move(id));
    QCoro::Task<Employee> written = write(std::move(call));
    const Employee restored = co_await std::move(written);
    if (!alive)
        co_return;
    replaceEmployee(restored);
    QCoro::Task<void> refresh = refreshTeamStaff();
    co_await std::move(refresh);
}

QCoro::Task<EmployeeSkill> EmployeeController::saveSkill(EmployeeSkill skill)
{
    const Lifetime alive(this);
    QCoro::Task<EmployeeSkill> call = m_repository->saveSkill(std::move(skill));
    QCoro::Task<EmployeeSkill> written = write(std::move(call));
    EmployeeSkill saved = co_await std::move(written);
    if (!alive)
        co_return saved;
    const qsizetype position = indexed_rows::positionOfId(m_skills, saved.id());
    if (position < 0)
        m_skills.append(saved);
    else
        m_skills[position] = saved;
    m_index.invalidateNames();
    m_filtered.reset();
    Q_EMIT changed();
    co_return saved;
}

QCoro::Task<void> EmployeeController::archiveSkill(QString id)
{
    const Lifetime alive(this);
    QCoro::Task<EmployeeSkill> call = m_repository->archiveSkill(std::move(id));
    QCoro::Task<EmployeeSkill> written = write(std::move(call));
    const EmployeeSkill archived = co_await std::move(written);
    if (alive)
        replaceSkill(archived);
}

QCoro::Task<void> EmployeeController::restoreSkill(QString id)
{
    const Lifetime alive(this);
    QCoro::Task<EmployeeSkill> call = m_repository->restoreSkill(std::move(id));
    QCoro::Task<EmployeeSkill> written = write(std::move(call));
    const EmployeeSkill restored = co_await std::move(written);
    if (alive)
        replaceSkill(restored);
}

} // namespace tavrino
