/*
 * Holds the staff records in an index and the skills in a plain list, answers the screens' queries
 * from them and sends each change through the repository. A write waits for the repository's
 * answer, and that answer, not the record passed in, goes into the lists. After a staff write the
 * team controller is also asked to refresh its employees. load() takes staff and skills in two
 * steps and lays the staff writes answered meanwhile over the fresh index. The search also matches
 * cached skill and team names kept by record position, so a change to records, skills or teams has
 * to drop that cache.
 */
#include "features/employees/application/employee_controller.h"

#include "core/utils/background.h"
#include "core/utils/coroutines.h"
#include "core/utils/failures.h"
#include "core/utils/indexed_rows.h"
#include "core/utils/turkish_text.h"
#include "core/utils/write_outcome.h"
#include "features/employees/domain/employee_failures.h"
#include "features/teams/application/team_controller.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace tavrino {

EmployeeController::EmployeeController(
    std::shared_ptr<EmployeeRepository> repository, TeamController *teamController, QObject *parent)
    : PagedListController(EmployeeSortField::name, parent)
    , m_repository(std::move(repository))
    , m_teamController(teamController)
{
    // Team names and memberships feed the search, the team filter and the summary; the pages that
    // show team data listen to the team controller themselves.
    if (teamController) {
        // Both caches go before clampPage(), so that the rows it looks at rest on the new team
        // data: with a team filter set, an ended membership can shorten the list. Passing `this`
        // as context ends the connection with the controller.
        connect(teamController, &TeamController::changed, this, [this] {
            forgetLinkedNames();
            forgetSummary();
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

// Holds one text per record, at the same position as in employees(); queryRows() indexes it by
// that position. Folded skills "kaynak" and "boya" with the team "saha" give "kaynak, boya", the
// separator, then "saha". A record without skills or teams still gets an empty text, which keeps
// the positions in step.
const std::vector<QString> &EmployeeController::linkedNames() const
{
    return m_linkedNames.get([this] {
        // Each name folded once: folding works letter by letter, so the folded names joined are
        // the joined names folded.
        QHash<QString, QString> foldedSkill;
        // If an id occurs twice in the catalog, its first entry gives the name.
        for (const EmployeeSkill &skill : m_skills) {
            if (!foldedSkill.contains(skill.id()))
                foldedSkill.insert(skill.id(), normalizeSearchText(skill.name()));
        }
        // Keyed by the team's name, since many records share a team and its name then needs
        // folding only once.
        QHash<QString, QString> foldedTeam;
        std::vector<QString> names;
        names.reserve(size_t(employees().size()));
        for (const Employee &e : employees()) {
            QString text;
            bool first = true;
            for (const QString &id : e.skillIds()) {
                // An id with no catalog entry is skipped before the comma is written, so known,
                // unknown, known gives "a, b" and not "a, , b".
                const auto name = foldedSkill.constFind(id);
                if (name == foldedSkill.cend())
                    continue;
                if (!first)
                    text += u", "_s;
                text += *name;
                first = false;
            }
            // Each team name between separators nobody types, so that no match runs across two.
            if (m_teamController) {
                for (const QString &team : m_teamController->teamNamesForEmployee(e.id())) {
                    auto folded = foldedTeam.find(team);
                    if (folded == foldedTeam.end())
                        folded = foldedTeam.insert(team, normalizeSearchText(team));
                    text += QChar(0x1f);
                    text += *folded;
                }
            }
            names.push_back(std::move(text));
        }
        return names;
    });
}

// The found rows go too: a search may have let a record in, or kept it out, because of a name that
// has just changed.
void EmployeeController::forgetLinkedNames()
{
    m_linkedNames.reset();
    forgetRows();
}

std::vector<int> EmployeeController::queryRows() const
{
    const EmployeeFilters &f = filters();
    // No value means that no team filter is set; an empty set means that one is set and nobody
    // passes. A team without current members, or a missing team controller, therefore gives an
    // empty list and not the whole staff.
    std::optional<QSet<QString>> members;
    if (f.teamId) {
        members.emplace();
        if (m_teamController) {
            for (const TeamMembership &m : m_teamController->membershipsForTeam(*f.teamId)) {
                if (m.isCurrent())
                    members->insert(m.employeeId());
            }
        }
    }
    const QString text = foldedSearchText();
    const QList<Employee> &records = employees();
    // The names are built only when there is a text to search for. Without one the pointer stays
    // null, and the second test below answers false before reading through it.
    const std::vector<QString> *linked = text.isEmpty() ? nullptr : &linkedNames();
    const ListQuery query { text, int(sortField()), sortAscending() };
    return m_index.filter(
        query,
        [&](const EmployeeColumns::Row &row, int position) {
            // Each unset filter passes every row, and the set ones must all agree. The role and
            // availability tests read the small row first, so the full record is fetched only for
            // rows that get past them.
            return (!f.role || row.role == *f.role)
                && (!f.availability || row.availability == *f.availability)
                && (!members || members->contains(records[position].id()))
                && (!f.skillId || records[position].skillIds().contains(*f.skillId))
                && EmployeeListIndex::passesStatus(row, f.status);
        },
        [&](const EmployeeColumns::Row &, int position) {
            return linked && (*linked)[size_t(position)].contains(text);
        });
}

// Archived records are left out before anything is counted. Take five records: one archived, one
// inactive technician, two active technicians of whom one is available, and one active viewer.
// That gives total 4, active 3, technicians 3 and availableTechnicians 1.
EmployeeSummary EmployeeController::computeSummary() const
{
    EmployeeSummary summary;
    for (const Employee &e : employees()) {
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

QList<Employee> EmployeeController::filteredEmployees() const
{
    return pickRows(employees());
}

QList<Employee> EmployeeController::currentPageEmployees() const
{
    return pickPage(employees());
}

// Gives a copy, so the caller's record stays as it was when a load or a write later replaces the
// one in the index.
std::optional<Employee> EmployeeController::byId(const QString &id) const
{
    const qsizetype position = m_index.positionOf(id);
    return position < 0 ? std::nullopt : std::optional<Employee>(employees()[position]);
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

void EmployeeController::setRoleFilter(std::optional<EmployeeRole> role)
{
    changeFilters([role](EmployeeFilters &f) { f.role = role; });
}

void EmployeeController::setAvailabilityFilter(std::optional<EmployeeAvailability> availability)
{
    changeFilters([availability](EmployeeFilters &f) { f.availability = availability; });
}

// The lambda moves the id out of this call's own parameter, so it is good for one run only, and
// that before this method returns.
void EmployeeController::setTeamFilter(std::optional<QString> teamId)
{
    changeFilters([&teamId](EmployeeFilters &f) { f.teamId = std::move(teamId); });
}

void EmployeeController::setSkillFilter(std::optional<QString> skillId)
{
    changeFilters([&skillId](EmployeeFilters &f) { f.skillId = std::move(skillId); });
}

void EmployeeController::setStatusFilter(EmployeeStatusFilter filter)
{
    changeFilters([filter](EmployeeFilters &f) { f.status = filter; });
}

// The list that a running load brings may have been read before this write, so the answer is noted
// here for load() to lay over it. Outside a load there is nothing to protect.
void EmployeeController::rememberWrite(const Employee &employee)
{
    if (isLoading())
        m_writesDuringLoad.note(employee);
}

void EmployeeController::replaceEmployee(const Employee &employee)
{
    // Noted before the lookup: an id that is not in the present list may still be in the one a
    // running load is about to bring.
    rememberWrite(employee);
    const qsizetype position = m_index.positionOf(employee.id());
    if (position < 0)
        return;
    // The record is put in place first, then what was worked out from the old one is dropped, and
    // only then is the change announced, so that listeners do not read stale rows.
    m_index.replace(position, employee);
    forgetLinkedNames();
    takeListChange();
}

void EmployeeController::replaceSkill(const EmployeeSkill &skill)
{
    const qsizetype position = indexed_rows::positionOfId(m_skills, skill.id());
    if (position < 0)
        return;
    m_skills[position] = skill;
    forgetLinkedNames();
    // The staff records themselves are unchanged, so only the view is told; takeListChange() is
    // kept for changes to the records.
    notifyView();
}

// create() and update() send their record through here before the repository sees it, so a first
// name of blanks only reaches validation as an empty text.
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
QCoro::Task<void> EmployeeController::load()
{
    const Lifetime alive(this);
    // A copy of the shared pointer keeps the repository alive through the awaits, even if the
    // controller is destroyed meanwhile.
    const std::shared_ptr<EmployeeRepository> repository = m_repository;
    // Asked before beginLoad(), while isLoading() still speaks of earlier loads. When one is still
    // running, the writes noted so far are kept, because their answers may yet have to be laid
    // over the list that is taken.
    if (!isLoading())
        m_writesDuringLoad.clear();
    const quint64 ticket = beginLoad();
    // `alive` is tested first, because isNewestLoad() needs a living controller. If a second load
    // starts while the first one waits, the first finds its ticket outdated at its next check and
    // leaves without touching the lists or calling endLoad().
    const auto current = [&alive, ticket, this] { return alive && isNewestLoad(ticket); };

    std::optional<QString> failure;
    bool tookStaff = false;
    try {
        QCoro::Task<QList<Employee>> staffCall = repository->getAll();
        QList<Employee> staff = co_await std::move(staffCall);
        if (!current())
            co_return;
        // Folding and sorting a long staff list would hold the window up: built on a worker.
        QCoro::Task<EmployeeListIndex> indexing = runInBackground([staff = std::move(staff)] {
            // The worker owns the list it was given and captures no `this`, so it works on nothing
            // the controller holds. The finished index is taken over after the await.
            EmployeeListIndex index(staff);
            index.buildAllOrders();
            return index;
        });
        EmployeeListIndex index = co_await std::move(indexing);
        if (!current())
            co_return;
        m_index = std::move(index);
        // Has to follow the move, which would otherwise overwrite the noted writes with the
        // records as the load read them.
        m_writesDuringLoad.applyTo(m_index);
        forgetLinkedNames();
        // From here on a failure concerns the skills alone: the new staff list stays, and
        // endLoad() receives both this flag and the failure text.
        tookStaff = true;
        // Announced before the skills are read, so the staff list does not wait for them.
        takeListChange();
        QCoro::Task<QList<EmployeeSkill>> skillCall = repository->getSkills();
        QList<EmployeeSkill> skills = co_await std::move(skillCall);
        if (!current())
            co_return;
        m_skills = std::move(skills);
        // Names built since the staff arrived used the old skills, so they are dropped a second
        // time.
        forgetLinkedNames();
    } catch (...) {
        failure = u"Personel verileri yüklenemedi: "_s + failureText(std::current_exception());
    }
    // A failed await jumps over the checks inside the try block, so the controller and the ticket
    // are tested again before any member is touched.
    if (!current())
        co_return;
    m_writesDuringLoad.clear();
    endLoad(tookStaff, failure);
}

// Needs no Lifetime, since nothing is read from the controller after the await. Without a team
// controller it finishes at once.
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
    QCoro::Task<Employee> written = sendWrite(std::move(call));
    Employee created = co_await std::move(written);
    // The record exists by now even if the controller does not, so the caller still gets it; only
    // the list work is skipped.
    if (!alive)
        co_return created;
    rememberWrite(created);
    // Added at the end of the stored order. Where it shows on the screen is decided by the sort
    // when the rows are next queried.
    m_index.append(created);
    forgetLinkedNames();
    takeListChange(PageAfter::first);
    QCoro::Task<void> refresh = refreshTeamStaff();
    co_await std::move(refresh);
    co_return created;
}

QCoro::Task<Employee> EmployeeController::update(Employee employee)
{
    const Lifetime alive(this);
    // A QPointer turns null when its object is destroyed, so the test after the await also covers
    // a team controller that went away during the write.
    const QPointer<TeamController> teams = m_teamController;
    QCoro::Task<Employee> call = m_repository->update(normalize(employee));
    QCoro::Task<Employee> written = sendWrite(std::move(call));
    Employee updated = co_await std::move(written);
    if (!alive)
        co_return updated;
    replaceEmployee(updated);
    // Judged by the repository's answer and not by the record passed in, so a state that was
    // changed elsewhere counts as well.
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
    QCoro::Task<Employee> written = sendWrite(std::move(call));
    const Employee changedRecord = co_await std::move(written);
    if (!alive)
        co_return;
    replaceEmployee(changedRecord);
    // Only a deactivation clears leaderships; activating a record does not give back any that were
    // cleared earlier.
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
    // Thrown inside the coroutine, so the caller meets it on awaiting the task, like a failed
    // request.
    if (!byId(id))
        throw EmployeeNotFoundException(id);
    const std::shared_ptr<EmployeeRepository> repository = m_repository;
    if (const QPointer<TeamController> teams = m_teamController) {
        // If ending the memberships fails, the exception leaves here and the archive request is
        // not sent, so the record is not archived while its memberships are still open.
        QCoro::Task<void> end = teams->endActiveMembershipsForEmployee(id);
        co_await std::move(end);
        if (!alive)
            co_return;
    }
    QCoro::Task<Employee> call = repository->archive(id);
    QCoro::Task<Employee> written = sendWrite(std::move(call));
    const Employee archived = co_await std::move(written);
    if (!alive)
        co_return;
    replaceEmployee(archived);
    QCoro::Task<void> refresh = refreshTeamStaff();
    co_await std::move(refresh);
}

// Memberships that archive() ended are not opened again here; the record returns to the list
// without them.
QCoro::Task<void> EmployeeController::restore(QString id)
{
    const Lifetime alive(this);
    QCoro::Task<Employee> call = m_repository->restore(std::move(id));
    QCoro::Task<Employee> written = sendWrite(std::move(call));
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
    QCoro::Task<EmployeeSkill> written = sendWrite(std::move(call));
    EmployeeSkill saved = co_await std::move(written);
    if (!alive)
        co_return saved;
    // Looked up by the id in the answer, since a new skill is sent with an empty id. An unknown id
    // is added at the end; a known one is replaced where it stands, which keeps the catalog's
    // order.
    const qsizetype position = indexed_rows::positionOfId(m_skills, saved.id());
    if (position < 0)
        m_skills.append(saved);
    else
        m_skills[position] = saved;
    forgetLinkedNames();
    notifyView();
    co_return saved;
}

// The entry stays in m_skills with its archived state: activeSkills() no longer offers it, while
// skillNames() can still name it for records that carry it.
QCoro::Task<void> EmployeeController::archiveSkill(QString id)
{
    const Lifetime alive(this);
    QCoro::Task<EmployeeSkill> call = m_repository->archiveSkill(std::move(id));
    QCoro::Task<EmployeeSkill> written = sendWrite(std::move(call));
    const EmployeeSkill archived = co_await std::move(written);
    if (alive)
        replaceSkill(archived);
}

QCoro::Task<void> EmployeeController::restoreSkill(QString id)
{
    const Lifetime alive(this);
    QCoro::Task<EmployeeSkill> call = m_repository->restoreSkill(std::move(id));
    QCoro::Task<EmployeeSkill> written = sendWrite(std::move(call));
    const EmployeeSkill restored = co_await std::move(written);
    if (alive)
        replaceSkill(restored);
}

} // namespace tavrino
