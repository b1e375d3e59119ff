// Staff answers: one record as a change returns it and one skill (the first answer), and the pages
// of the staff list (every answer of the input, separated by "\n---\n").
#include "fuzz_support.h"

#include "core/utils/failures.h"
#include "features/employees/data/repositories/api_employee_repository.h"
#include "features/employees/domain/services/employee_validation_service.h"

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

void checkRecord(const Employee &employee)
{
    // What the client writes of a record reads back as the same record.
    fuzz::require(Employee::fromJson(employee.toJson()) == employee,
        "record changes through its own JSON form");
    const QJsonObject body = employee.toWriteBody();
    fuzz::require(!body.contains(u"id") && !body.contains(u"employeeCode")
            && !body.contains(u"createdAt") && !body.contains(u"archivedAt"),
        "write body carries a server-owned member");
    const QList<int> &days = employee.workingDays();
    fuzz::require(std::is_sorted(days.begin(), days.end())
            && std::adjacent_find(days.begin(), days.end()) == days.end(),
        "working days not distinct and ascending");
    QStringList ids = employee.skillIds();
    fuzz::require(ids.removeDuplicates() == 0, "skill ids not distinct");
    // Opened for editing, a record never fails on its working days.
    const FieldErrors errors
        = EmployeeValidationService().validate(employee.withValidWorkingDays());
    fuzz::require(!errors.contains(u"workingDays"_s), "edited record keeps a bad working day");
    fuzz::require(!employee.stateLabel().isEmpty(), "no state label");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> answers = fuzz::splitAnswers(fuzz::bytesOf(data, size));
    {
        const fuzz::ScriptedServer server({ answers.first(), answers.first() });
        ApiEmployeeRepository repository(u"c-1"_s, server.request());
        try {
            checkRecord(fuzz::finishNow(repository.archive(u"e-1"_s)));
        } catch (const FormatFailure &) {
        }
        try {
            const EmployeeSkill skill = fuzz::finishNow(repository.archiveSkill(u"s-1"_s));
            fuzz::require(!skill.isOffered() || (skill.isActive() && !skill.isArchived()),
                "offered skill that is inactive or archived");
        } catch (const FormatFailure &) {
        }
    }
    const fuzz::ScriptedServer server(answers);
    ApiEmployeeRepository repository(u"c-1"_s, server.request());
    try {
        for (const Employee &employee : fuzz::finishNow(repository.getAll()))
            checkRecord(employee);
    } catch (const Failure &) {
    }
    return 0;
}
