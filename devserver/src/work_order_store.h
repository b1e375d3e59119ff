#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace devserver {

// Work orders per company as the server keeps them, newest first, each with its lines,
// payments, photos and signatures. Every write of an order or its parts raises its "version".
struct WorkOrderStore {
    bool seeded = false;
    QHash<QString, QList<QJsonObject>> orders; // company id → records, newest first
    QHash<QString, QList<QJsonObject>> items; // order id → lines
    QHash<QString, QList<QJsonObject>> payments; // order id → payments, oldest first
    QHash<QString, QList<QJsonObject>> photos; // order id → metadata
    QHash<QString, QByteArray> photoBytes; // photo id → image
    QHash<QString, QList<QJsonObject>> signatures; // order id → revisions
    QHash<QString, QByteArray> signatureBytes; // signature id → PNG
    int nextNumber = 1; // ids and codes of created orders
    int nextPartNumber = 1; // ids of lines, payments, history and assignment entries

    QJsonObject *find(const QString &companyId, const QString &id)
    {
        auto it = orders.find(companyId);
        if (it == orders.end())
            return nullptr;
        for (QJsonObject &record : *it) {
            if (record.value(QStringLiteral("id")).toString() == id)
                return &record;
        }
        return nullptr;
    }

    QString partId(const QString &prefix) { return prefix + QString::number(nextPartNumber++); }
};

// Who may be assigned: the seed's own field employees and teams. They stand apart from the staff
// area's records on purpose, so the two areas can grow independently.
struct DevFieldEmployee {
    QString id;
    QString code;
    QString fullName;
};
struct DevFieldTeam {
    QString id;
    QString name;
};
const QList<DevFieldEmployee> &fieldEmployeesOf(const QString &companyId);
const QList<DevFieldTeam> &fieldTeamsOf(const QString &companyId);

} // namespace devserver
