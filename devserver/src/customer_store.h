#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace devserver {

// Customers per company as the server keeps them, in creation order.
struct CustomerStore {
    bool seeded = false;
    QHash<QString, QList<QJsonObject>> customers; // company id → records
    int nextNumber = 1; // ids and codes of created customers

    QJsonObject *find(const QString &companyId, const QString &id)
    {
        auto it = customers.find(companyId);
        if (it == customers.end())
            return nullptr;
        for (QJsonObject &record : *it) {
            if (record.value(QStringLiteral("id")).toString() == id)
                return &record;
        }
        return nullptr;
    }
};

} // namespace devserver
