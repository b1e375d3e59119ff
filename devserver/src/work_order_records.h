#pragma once

#include "work_order_store.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace devserver {

// What the work-order records are joined with: the company's customers, sites and devices as
// their stores hold them.
struct WorkOrderWorld {
    QList<QJsonObject> customers;
    QList<QJsonObject> sites;
    QList<QJsonObject> assets;

    const QJsonObject *customer(const QString &id) const;
    const QJsonObject *site(const QString &id) const;
    bool hasAsset(const QString &id) const;

    // Customers and sites by id, for the many lookups of a seeding run (a single lookup reads
    // the list itself); valid while the lists are left as they are.
    void indexById();
    QHash<QString, const QJsonObject *> customerById; // empty until indexById
    QHash<QString, const QJsonObject *> siteById;
};

namespace work_orders {

// The statuses in their order, by wire text ("new", "planned", …), and what may follow each.
const QStringList &statusNames();
const QStringList &allowedNext(const QString &status);
bool isOpen(const QString &status); // neither completed nor cancelled

// The customer, site, employee and team names an answer carries, from the ids it holds.
void joinNames(QJsonObject &order, const WorkOrderWorld &world, const QString &companyId);
// One history entry, appended to the order.
void addHistory(WorkOrderStore &store, QJsonObject &order, const QString &action,
    const QJsonValue &fromStatus, const QJsonValue &toStatus, const QString &note,
    const QString &at);
// The order's new assignment, the earlier ones ended.
void addAssignment(WorkOrderStore &store, QJsonObject &order, const QString &companyId,
    const QJsonValue &employeeId, const QJsonValue &teamId, const QString &note, const QString &at);
void bumpVersion(QJsonObject &order, const QString &at);

// A line as the server answers it, its sums worked out.
QJsonObject itemRecord(const QString &id, const QJsonObject &body);
QJsonObject itemsAnswer(const QList<QJsonObject> &items);
// Fee due: the lines' total when there are lines, else the actual, else the estimated fee.
QJsonObject paymentsAnswer(
    const QJsonObject &order, const QList<QJsonObject> &items, const QList<QJsonObject> &payments);

// The figures of the operations centre, computed from the company's orders at `now`.
QJsonObject dashboardFigures(
    const QList<QJsonObject> &orders, const QString &companyId, const QDateTime &now);

QString stampOf(const QDateTime &at);

} // namespace work_orders

} // namespace devserver
