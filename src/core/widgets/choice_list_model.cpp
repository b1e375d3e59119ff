/*
 * Serves rows on demand through the callbacks in m_choices. Row 0 is the lead text and row r is
 * element r - 1, a shift that rowOf, rowCount and data have to share.
 */
#include "core/widgets/choice_list_model.h"

#include "core/utils/bidi_text.h"

namespace tavrino {

ChoiceListModel::ChoiceListModel(QString leadText, QObject *parent)
    : QAbstractListModel(parent)
    , m_leadText(std::move(leadText))
{
}

void ChoiceListModel::setChoices(Choices choices)
{
    beginResetModel();
    m_choices = std::move(choices);
    endResetModel();
}

int ChoiceListModel::rowOf(const QVariant &value) const
{
    if (value.isNull())
        return 0;
    // Values are served as QString, so a number never matches. Without `find`, as before the first
    // setChoices, only the lead row can be found.
    if (value.typeId() != QMetaType::QString || !m_choices.find)
        return -1;
    const qsizetype found = m_choices.find(value.toString());
    return found < 0 ? -1 : int(found + 1);
}

int ChoiceListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_choices.count + 1);
}

QVariant ChoiceListModel::data(const QModelIndex &index, int role) const
{
    // A row equal to the count is still valid: three elements fill rows 1 to 3.
    if (!index.isValid() || index.row() > m_choices.count)
        return {};
    const int row = index.row();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return row == 0 ? m_leadText : screenText(m_choices.text(row - 1));
    if (role == Qt::UserRole)
        return row == 0 ? QVariant() : QVariant(m_choices.value(row - 1));
    return {};
}

} // namespace tavrino
