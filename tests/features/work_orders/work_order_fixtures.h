/*
 * Builds work-order JSON for tests and parses it, laying the caller's members over a minimal order
 * before WorkOrder::fromJson() reads the result.
 */
#pragma once

#include "features/work_orders/domain/models/work_order.h"

#include <QJsonArray>
#include <QJsonObject>

namespace testing {

// The smallest order the server may answer: the required members only.
inline QJsonObject minimalOrderJson(const QString &id = QStringLiteral("wo-1"))
{
    return QJsonObject {
        { QStringLiteral("id"), id },
        { QStringLiteral("workOrderCode"), QStringLiteral("IS-") + id },
        { QStringLiteral("customerId"), QStringLiteral("cu-1") },
        { QStringLiteral("siteId"), QStringLiteral("site-1") },
        { QStringLiteral("title"), QStringLiteral("Kamera arızası") },
        { QStringLiteral("createdAt"), QStringLiteral("2025-03-01T08:00:00.000000Z") },
        { QStringLiteral("updatedAt"), QStringLiteral("2025-03-01T08:00:00Z") },
    };
}

inline QJsonObject withMembers(QJsonObject json, const QJsonObject &members)
{
    // insert() replaces a key that is already there, so members win; json is a copy, so the
    // caller's object stays unchanged.
    for (auto it = members.begin(); it != members.end(); ++it)
        json.insert(it.key(), it.value());
    return json;
}

inline tavrino::WorkOrder orderWith(
    const QJsonObject &members, const QString &id = QStringLiteral("wo-1"))
{
    // An "id" in members replaces the argument, but workOrderCode still holds "IS-" plus the
    // argument.
    return tavrino::WorkOrder::fromJson(withMembers(minimalOrderJson(id), members));
}

} // namespace testing
