#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace devserver {

// Records of one kind per company, in creation order, with a lookup by id.
struct CompanyRecords {
    QHash<QString, QList<QJsonObject>> records; // company id → records

    QList<QJsonObject> &of(const QString &companyId) { return records[companyId]; }
    QJsonObject *find(const QString &companyId, const QString &id)
    {
        auto it = records.find(companyId);
        if (it == records.end())
            return nullptr;
        for (QJsonObject &record : *it) {
            if (record.value(QStringLiteral("id")).toString() == id)
                return &record;
        }
        return nullptr;
    }
};

// Staff, the skills catalog, teams and memberships per company: one store, since the team calls
// read and change the staff they name.
struct EmployeeStore {
    bool seeded = false;
    CompanyRecords employees;
    CompanyRecords skills;
    CompanyRecords teams;
    CompanyRecords memberships; // each carries its "teamId"
    int nextNumber = 1; // ids and codes of created records
};

// Turkish demo staff (every role and availability, some linked to the demo accounts, one with
// an out-of-range working day, passive and archived ones), skills (one archived, one inactive),
// teams with leaders and current and ended memberships; plus `syntheticEmployees` generated staff
// and `syntheticTeams` teams of them for Anka (large-list checks). Deterministic.
void seedEmployees(EmployeeStore &store, bool demoData, int syntheticEmployees, int syntheticTeams);

} // namespace devserver
