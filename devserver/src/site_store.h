#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace devserver {

// Sites per company as the server keeps them, in creation order.
struct SiteStore {
    bool seeded = false;
    QHash<QString, QList<QJsonObject>> sites; // company id → records
    int nextNumber = 1; // ids and codes of created sites

    QJsonObject *find(const QString &companyId, const QString &id)
    {
        auto it = sites.find(companyId);
        if (it == sites.end())
            return nullptr;
        for (QJsonObject &record : *it) {
            if (record.value(QStringLiteral("id")).toString() == id)
                return &record;
        }
        return nullptr;
    }
};

// Turkish demo sites linked to the demo customers, plus `synthetic` generated ones for Anka
// (large-list checks), linked to the synthetic customers when there are `syntheticCustomers`.
// Deterministic: the same options give the same records.
void seedSites(SiteStore &store, bool demoData, int synthetic, int syntheticCustomers);

} // namespace devserver
