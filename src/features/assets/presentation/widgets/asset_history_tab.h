#pragma once

#include "features/assets/domain/models/asset_history_entry.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace tavrino {

class AssetController;
class Spinner;

// A device's history as the server keeps it, newest entry first. Asks the server each time it is
// shown and whenever the device it shows was changed (its `updatedAt` moved); while a later
// answer is awaited the last one stays. Only the newest request's answer is taken.
//
// Object names: "assetHistorySpinner", "assetHistoryMessage", "assetHistoryList",
// "assetHistoryRow" (with "assetHistoryTitle", "assetHistoryText").
class AssetHistoryTab : public QWidget {
    Q_OBJECT

public:
    AssetHistoryTab(AssetController *controller, QString assetId, QWidget *parent = nullptr);

    // Asks again when `updatedAt` differs from the one of the last request, or always with
    // `force` (the tab was shown again).
    void followDevice(const IsoTimestamp &updatedAt, bool force = false);

    // "2024-03-07 14:05:09.120": the local time with milliseconds.
    static QString formatTime(const IsoTimestamp &time);

private:
    void reload();
    QCoro::Task<void> fetch(quint64 ticket);
    void showEntries(const QList<AssetHistoryEntry> &entries);
    void showMessage(const QString &text);

    QPointer<AssetController> m_controller;
    QString m_assetId;
    IsoTimestamp m_updatedAt;
    quint64 m_newest = 0;
    bool m_hasAnswer = false;
    QStackedWidget *m_stack = nullptr;
    Spinner *m_spinner = nullptr;
    QLabel *m_message = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
};

} // namespace tavrino
