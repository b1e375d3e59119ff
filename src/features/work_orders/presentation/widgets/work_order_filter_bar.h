#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tavrino {

class WorkOrderController;

// The list's filter row: the search box, the "Durum" and "Öncelik" drop-downs and the
// "Arşivlenenler" chip. Every value lives in the controller; the row starts with the
// controller's values and follows them, and a user's change goes straight to the controller
// (the chip reloads the list with or without archived orders).
//
// Object names: "workOrderSearchField", "workOrderStatusFilter", "workOrderPriorityFilter",
// "workOrderArchivedChip".
class WorkOrderFilterBar : public QWidget {
    Q_OBJECT

public:
    explicit WorkOrderFilterBar(WorkOrderController *controller, QWidget *parent = nullptr);

    // Shows the controller's filters; the search box keeps what the user is typing.
    void refresh();

private:
    QPointer<WorkOrderController> m_controller;
    QLineEdit *m_search = nullptr;
    QComboBox *m_status = nullptr;
    QComboBox *m_priority = nullptr;
    QPushButton *m_archived = nullptr;
    // The chip's look as last set: a new icon asks the whole tab for a new layout and repaint,
    // which a search keystroke must not.
    std::optional<bool> m_archivedShown;
};

} // namespace tavrino
