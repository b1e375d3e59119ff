#pragma once

#include "core/network/record_calls.h"
#include "features/employees/domain/repositories/employee_repository.h"
#include "features/employees/domain/services/employee_validation_service.h"

namespace tavrino {

// Staff below companies/<companyId>/employees and the skills catalog below
// companies/<companyId>/employee-skills, over the request function bound to "employees". Checks
// records before create and update; maps each call's own statuses (404, 409) to the area's
// failures and every call's connection failure, time-out, 401 and 403 through the shared guard.
class ApiEmployeeRepository : public EmployeeRepository {
public:
    ApiEmployeeRepository(
        QString companyId, ApiRequest request, EmployeeValidationService validation = {});

    QCoro::Task<QList<Employee>> getAll() override;
    QCoro::Task<Employee> create(Employee employee) override;
    QCoro::Task<Employee> update(Employee employee) override;
    QCoro::Task<Employee> setActive(QString id, bool isActive) override;
    QCoro::Task<Employee> archive(QString id) override;
    QCoro::Task<Employee> restore(QString id) override;

    QCoro::Task<QList<EmployeeSkill>> getSkills() override;
    QCoro::Task<EmployeeSkill> saveSkill(EmployeeSkill skill) override;
    QCoro::Task<EmployeeSkill> archiveSkill(QString id) override;
    QCoro::Task<EmployeeSkill> restoreSkill(QString id) override;

private:
    RecordCalls<Employee> m_employees;
    RecordCalls<EmployeeSkill> m_skills;
    EmployeeValidationService m_validation;
};

} // namespace tavrino
