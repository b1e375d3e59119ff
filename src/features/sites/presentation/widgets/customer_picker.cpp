/*
 * Lets the user pick one customer by typing into a line edit with a pop-up of matches. Each user
 * edit first drops a selection that no longer fits the text, then filters the customers into the
 * option model and opens or hides the pop-up. Picking an option leads to choose, which stores the
 * id and writes the name back. The selected id is the real result; the text in the field merely
 * mirrors it.
 */
#include "features/sites/presentation/widgets/customer_picker.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/utils/bidi_text.h"
#include "core/utils/turkish_text.h"
#include "features/customers/domain/services/customer_operation_policy.h"

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QCompleter>
#include <QDynamicPropertyChangeEvent>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavrino {

// The offered customers: the name over "code · type" on screen, the name when chosen.
class CustomerOptionModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // The reset makes attached views drop their old indexes; replacing the list without it would
    // leave them pointing at rows that may no longer exist.
    void setOptions(QList<Customer> options)
    {
        beginResetModel();
        m_options = std::move(options);
        endResetModel();
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_options.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (index.row() < 0 || index.row() >= m_options.size())
            return {};
        const Customer &customer = m_options[index.row()];
        switch (role) {
        // The line break puts the name on the first line and code and type on the second.
        case Qt::DisplayRole:
            return screenText(customer.name() + u'\n' + customer.customerCode() + u" · "_s
                + customerTypeLabel(customer.customerType()));
        case Qt::EditRole:
            return screenText(customer.name());
        // The plain id, without screenText, because choose compares it with Customer::id().
        case Qt::UserRole:
            return customer.id();
        default:
            return {};
        }
    }

private:
    QList<Customer> m_options;
};

CustomerPicker::CustomerPicker(
    QList<Customer> customers, std::optional<QString> selectedId, QWidget *parent)
    : QWidget(parent)
    , m_customers(std::move(customers))
    , m_selectedId(std::move(selectedId))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(u"siteCustomerField"_s);
    m_edit->setAccessibleName(u"Müşteri"_s);
    m_edit->addAction(
        materialIcon(u"search", QColor::fromRgba(palette::grey), 18), QLineEdit::LeadingPosition);
    layout->addWidget(m_edit);
    // An initial id that matches no customer leaves the field empty.
    if (const Customer *selected = selectedCustomer())
        m_edit->setText(screenText(selected->name()));

    m_model = new CustomerOptionModel(this);
    m_completer = new QCompleter(m_model, this);
    // The options are filtered here (folded name or code); the completer only shows them.
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setCompletionRole(Qt::EditRole);
    m_completer->setMaxVisibleItems(5);
    // setWidget only anchors the pop-up to the field. With QLineEdit::setCompleter the line edit
    // would drive the completer and write the completion itself, beside showOptions and choose.
    m_completer->setWidget(m_edit);
    QAbstractItemView *popup = m_completer->popup();
    popup->setObjectName(u"siteCustomerOptions"_s);
    popup->setTextElideMode(Qt::ElideRight);
    popup->setMaximumSize(380, 230);
    connect(m_completer, qOverload<const QModelIndex &>(&QCompleter::activated), this,
        [this](const QModelIndex &index) { choose(index.data(Qt::UserRole).toString()); });
    // textEdited fires for the user's edits but not for setText, so choose can write the name
    // without clearing its own selection.
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString &text) {
        const Customer *selected = selectedCustomer();
        // The name is compared in its screenText form because that is what the field was given.
        // With "Acme" selected, deleting one letter leaves "Acm" and clears the selection; typing
        // the letter again does not restore it, an option has to be picked.
        if (m_selectedId && (!selected || text != screenText(selected->name()))) {
            m_selectedId.reset();
            Q_EMIT selectionChanged();
        }
        // Runs after the selection is settled, since optionsFor also offers the selected customer
        // when the policy would leave it out.
        showOptions(text);
    });
}

CustomerPicker::~CustomerPicker() = default;

// Points into m_customers, which is not changed after construction, so the pointer holds as long
// as the picker does.
const Customer *CustomerPicker::selectedCustomer() const
{
    if (!m_selectedId)
        return nullptr;
    for (const Customer &customer : m_customers) {
        if (customer.id() == *m_selectedId)
            return &customer;
    }
    return nullptr;
}

QList<Customer> CustomerPicker::optionsFor(const QString &text) const
{
    // Text and customer fields go through the same normalisation, so they compare alike. Typing
    // "12 " is trimmed to "12" and finds a code containing 0123; blank text keeps every offered
    // customer.
    const QString query = normalizeSearchText(text.trimmed());
    QList<Customer> options;
    for (const Customer &customer : m_customers) {
        const bool offered = CustomerOperationPolicy::canCreateOperations(customer)
            || (m_selectedId && customer.id() == *m_selectedId);
        if (!offered)
            continue;
        if (query.isEmpty() || normalizeSearchText(customer.name()).contains(query)
            || normalizeSearchText(customer.customerCode()).contains(query))
            options.append(customer);
    }
    return options;
}

void CustomerPicker::showOptions(const QString &text)
{
    m_model->setOptions(optionsFor(text));
    // An empty result or a disabled field closes a pop-up left open by an earlier keystroke.
    if (m_model->rowCount() > 0 && m_edit->isEnabled())
        m_completer->complete();
    else
        m_completer->popup()->hide();
}

void CustomerPicker::choose(const QString &customerId)
{
    // Set before the lookup below, because selectedCustomer reads it.
    m_selectedId = customerId;
    if (const Customer *selected = selectedCustomer())
        m_edit->setText(screenText(selected->name()));
    Q_EMIT selectionChanged();
}

bool CustomerPicker::event(QEvent *event)
{
    // m_edit is null until the constructor has created it. The property is copied to the line
    // edit, another object, so this handler is not entered again for the copy.
    if (m_edit && event->type() == QEvent::DynamicPropertyChange
        && static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() == "error") {
        setStyleProperty(m_edit, "error", property("error"));
    }
    return QWidget::event(event);
}

} // namespace tavrino
