#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QString>

namespace devserver {

// The company profiles and logos of the settings endpoints; user accounts live in DevAuth.
struct SettingsStore {
    QHash<QString, QJsonObject> profiles; // without "hasLogo", which follows `logos`
    QHash<QString, QByteArray> logos;
    int createdUsers = 0;
};

} // namespace devserver
