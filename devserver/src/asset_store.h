#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace devserver {

// Devices per company as the server keeps them, in creation order, with each device's history.
struct AssetStore {
    bool seeded = false;
    QHash<QString, QList<QJsonObject>> assets; // company id → records
    QHash<QString, QList<QJsonObject>> history; // device id → entries, oldest first
    int nextNumber = 1; // ids and codes of created devices
    int nextHistoryNumber = 1;

    QJsonObject *find(const QString &companyId, const QString &id)
    {
        auto it = assets.find(companyId);
        if (it == assets.end())
            return nullptr;
        for (QJsonObject &record : *it) {
            if (record.value(QStringLiteral("id")).toString() == id)
                return &record;
        }
        return nullptr;
    }

    void addHistory(const QString &assetId, const QString &action, const QString &summary,
        const QString &occurredAt)
    {
        history[assetId].append(QJsonObject {
            { QStringLiteral("id"), QStringLiteral("ah-%1").arg(nextHistoryNumber++) },
            { QStringLiteral("assetId"), assetId }, { QStringLiteral("action"), action },
            { QStringLiteral("occurredAt"), occurredAt }, { QStringLiteral("summary"), summary } });
    }
};

} // namespace devserver
