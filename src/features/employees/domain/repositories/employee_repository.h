#pragma once

#include "features/employees/domain/models/employee.h"
#include "features/employees/domain/models/employee_skill.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace tavrino {

// The company's staff and skills catalog on the server. Every change answers the whole record
// as the server now holds it.
class EmployeeRepository {
public:
    virtual ~EmployeeRepository() = default;

    // Every staff record, archived ones included, in the order the pages deliver them.
    virtual QCoro::Task<QList<Employee>> getAll() = 0;
    // Both check the record first and send nothing when it fails (EmployeeValidationException).
    virtual QCoro::Task<Employee> create(Employee employee) = 0;
    virtual QCoro::Task<Employee> update(Employee employee) = 0;
    virtual QCoro::Task<Employee> setActive(QString id, bool isActive) = 0;
    virtual QCoro::Task<Employee> archive(QString id) = 0;
    virtual QCoro::Task<Employee> restore(QString id) = 0;

    // Every skill, archived ones included.
    virtual QCoro::Task<QList<EmployeeSkill>> getSkills() = 0;
    // Creates an entry with the id "", updates one with an id.
    virtual QCoro::Task<EmployeeSkill> saveSkill(EmployeeSkill skill) = 0;
    virtual QCoro::Task<EmployeeSkill> archiveSkill(QString id) = 0;
    virtual QCoro::Task<EmployeeSkill> restoreSkill(QString id) = 0;
};

} // namespace tavrino
