/*
 * Turns the staff and skill operations into calls on two record endpoints and translates their
 * failures into the domain's exceptions. Staff and skill writes are checked inside the task before
 * any request goes out. Each task is then wrapped by mappedCall(), in most writes with a mapper
 * that throws a domain exception for the statuses it knows.
 */
#include "features/employees/data/repositories/api_employee_repository.h"

#include "features/employees/data/repositories/status_mapping.h"
#include "features/employees/domain/employee_failures.h"

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// The id is captured by copy, because the mapper is needed after the method that built it has
// returned. For any status but 404 it returns without throwing and so leaves the failure as it is.
StatusMapper employeeNotFoundOn404(const QString &id)
{
    return [id](int status) {
        if (status == 404)
            throw EmployeeNotFoundException(id);
    };
}

StatusMapper skillNotFoundOn404(const QString &id)
{
    return [id](int status) {
        if (status == 404)
            throw EmployeeSkillNotFoundException(id);
    };
}

// The checks run inside the task, so that a refused record fails like every other failure.
QCoro::Task<Employee> checkedWrite(RecordCalls<Employee> calls,
    EmployeeValidationService validation, Employee employee, bool creating)
{
    // The parameters are taken by value, since the coroutine can outlive the call that started it.
    // A refused record throws here, before the request below is built.
    FieldErrors errors = validation.validate(employee);
    if (!errors.isEmpty())
        throw EmployeeValidationException(std::move(errors));
    QCoro::Task<Employee> call = creating ? calls.create(employee.toWriteBody())
                                          : calls.update(employee.id(), employee.toWriteBody());
    co_return co_await std::move(call);
}

QCoro::Task<EmployeeSkill> skillWrite(RecordCalls<EmployeeSkill> calls, EmployeeSkill skill)
{
    const QString name = skill.name().trimmed();
    // Tested after trimming, so a name of blanks only is refused like an empty one, without a
    // request.
    if (name.isEmpty())
        throw EmployeeValidationException({ { u"name"_s, u"Uzmanlık adı zorunludur."_s } });
    // An empty id marks a skill that is not stored yet and is created; any other id updates that
    // entry.
    QCoro::Task<EmployeeSkill> call = skill.id().isEmpty()
        ? calls.create(skill.toWriteBody())
        : calls.update(skill.id(), skill.toWriteBody());
    co_return co_await std::move(call);
}

} // namespace

// m_employees takes copies and m_skills then moves the originals away, so m_employees must be
// initialised first. The order of the members in the class decides that, not the order of this
// list.
ApiEmployeeRepository::ApiEmployeeRepository(
    QString companyId, ApiRequest request, EmployeeValidationService validation)
    : m_employees(companyId, request, u"employees"_s, u"Personel"_s)
    , m_skills(std::move(companyId), std::move(request), u"employee-skills"_s, u"Uzmanlık"_s)
    , m_validation(validation)
{
}

QCoro::Task<QList<Employee>> ApiEmployeeRepository::getAll()
{
    return mappedCall(m_employees.getAll());
}

// No mapper is passed: a record that is only being created has no id that could be missing.
QCoro::Task<Employee> ApiEmployeeRepository::create(Employee employee)
{
    return mappedCall(checkedWrite(m_employees, m_validation, std::move(employee), true));
}

QCoro::Task<Employee> ApiEmployeeRepository::update(Employee employee)
{
    // Built before the record is moved into the task, since its id is read here.
    StatusMapper notFound = employeeNotFoundOn404(employee.id());
    return mappedCall(
        checkedWrite(m_employees, m_validation, std::move(employee), false), std::move(notFound));
}

QCoro::Task<Employee> ApiEmployeeRepository::setActive(QString id, bool isActive)
{
    // Holds its own copy of the id, as the parameter is moved into the call below. Here 409 means
    // that the record is archived, which has its own message; 404 means that there is no such
    // record.
    StatusMapper map = [id](int status) {
        if (status == 404)
            throw EmployeeNotFoundException(id);
        if (status == 409)
            throw StateFailure(u"Arşivlenmiş personel durumu değiştirilemez."_s);
    };
    return mappedCall(m_employees.setActive(std::move(id), isActive), std::move(map));
}

QCoro::Task<Employee> ApiEmployeeRepository::archive(QString id)
{
    // A statement of its own, because the order in which a call's arguments are evaluated is not
    // fixed: built inside the call, the mapper could copy an id that was already moved away.
    StatusMapper notFound = employeeNotFoundOn404(id);
    return mappedCall(m_employees.archive(std::move(id)), std::move(notFound));
}

QCoro::Task<Employee> ApiEmployeeRepository::restore(QString id)
{
    StatusMapper notFound = employeeNotFoundOn404(id);
    return mappedCall(m_employees.restore(std::move(id)), std::move(notFound));
}

QCoro::Task<QList<EmployeeSkill>> ApiEmployeeRepository::getSkills()
{
    // Archived skills are asked for as well, so that records which still carry one can show its
    // name; the controller's activeSkills() leaves them out where skills are offered.
    return mappedCall(m_skills.getAll({ u"includeArchived=true"_s }));
}

// The mapper takes the trimmed name and the id before the skill is moved into the task, so the
// exceptions can still name the entry.
QCoro::Task<EmployeeSkill> ApiEmployeeRepository::saveSkill(EmployeeSkill skill)
{
    // 409 is read first: a name taken by another entry, then an entry that is gone.
    StatusMapper map = [name = skill.name().trimmed(), id = skill.id()](int status) {
        if (status == 409)
            throw EmployeeSkillConflictException(name);
        if (status == 404)
            throw EmployeeSkillNotFoundException(id);
    };
    return mappedCall(skillWrite(m_skills, std::move(skill)), std::move(map));
}

QCoro::Task<EmployeeSkill> ApiEmployeeRepository::archiveSkill(QString id)
{
    // As in archive(), the mapper copies the id before the call below moves it.
    StatusMapper notFound = skillNotFoundOn404(id);
    return mappedCall(m_skills.archive(std::move(id)), std::move(notFound));
}

QCoro::Task<EmployeeSkill> ApiEmployeeRepository::restoreSkill(QString id)
{
    StatusMapper notFound = skillNotFoundOn404(id);
    return mappedCall(m_skills.restore(std::move(id)), std::move(notFound));
}

} // namespace tavrino
