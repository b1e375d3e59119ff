#pragma once

#include "features/customers/domain/models/customer.h"

#include <QList>
#include <QWidget>

#include <optional>

class QCompleter;
class QLineEdit;

namespace tavrino {

class CustomerOptionModel;

// A search field over the customers that may take new sites: those that are active and not
// archived, and the chosen one whatever its state. Options follow every edit (folded name or code
// contains the trimmed text), keep the list's order and show the name over "code · type". Only
// choosing an option selects; any edit that leaves another text than the chosen customer's name
// clears the selection.
//
// Object names: "siteCustomerField" (the line edit), "siteCustomerOptions" (the pop-up list).
class CustomerPicker : public QWidget {
    Q_OBJECT

public:
    CustomerPicker(
        QList<Customer> customers, std::optional<QString> selectedId, QWidget *parent = nullptr);
    ~CustomerPicker() override;

    const std::optional<QString> &selectedId() const { return m_selectedId; }
    QLineEdit *lineEdit() const { return m_edit; }
    QCompleter *completer() const { return m_completer; }
    // The options for `text` as they are offered now.
    QList<Customer> optionsFor(const QString &text) const;
    // As a user's choice of that option.
    void choose(const QString &customerId);

Q_SIGNALS:
    void selectionChanged();

protected:
    // The form marks the picker as failing its check ("error"); the outline is its line edit's.
    bool event(QEvent *event) override;

private:
    const Customer *selectedCustomer() const;
    void showOptions(const QString &text);

    QList<Customer> m_customers;
    std::optional<QString> m_selectedId;
    QLineEdit *m_edit = nullptr;
    QCompleter *m_completer = nullptr;
    CustomerOptionModel *m_model = nullptr;
};

} // namespace tavrino
