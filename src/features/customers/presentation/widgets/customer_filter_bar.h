#pragma once

#include <QPointer>
#include <QWidget>

class QBoxLayout;
class QComboBox;
class QLineEdit;

namespace tavrino {

class CustomerController;

// Search text, type and state filters. The search field starts with the controller's search
// text and is never rebuilt, so typing keeps focus; the drop-downs follow the controller.
// Object names: "customerSearchField", "customerTypeFilter", "customerStatusFilter".
class CustomerFilterBar : public QWidget {
    Q_OBJECT

public:
    explicit CustomerFilterBar(CustomerController *controller, QWidget *parent = nullptr);

    void refresh();
    QLineEdit *searchField() const { return m_search; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<CustomerController> m_controller;
    QBoxLayout *m_layout = nullptr;
    QLineEdit *m_search = nullptr;
    QComboBox *m_type = nullptr;
    QComboBox *m_status = nullptr;
};

} // namespace tavrino
