#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace tavrino {

// The entries of a drop-down over a long list, read from the list when they are shown instead of
// copied into one item each: a lead entry without a value ("Tüm müşteriler"), then one entry per
// element. Display text at Qt::DisplayRole, the value at Qt::UserRole (what QComboBox::itemData
// reads), as a drop-down filled with addItem would hold them.
class ChoiceListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    struct Choices {
        qsizetype count = 0;
        std::function<QString(qsizetype)> text;
        std::function<QString(qsizetype)> value;
        // The element whose value is `value`, or -1; cheaper than reading every value.
        std::function<qsizetype(const QString &value)> find;
    };

    explicit ChoiceListModel(QString leadText, QObject *parent = nullptr);

    void setChoices(Choices choices);
    // The row holding `value` (the lead row for a null one), or -1.
    int rowOf(const QVariant &value) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QString m_leadText;
    Choices m_choices;
};

// One entry per record: its `text()` shown, its id as the value. The records' list is shared, not
// copied. `T` has `QString id() const` and `bool hasId(QStringView) const`.
template <typename T>
ChoiceListModel::Choices recordChoices(QList<T> records, QString (T::*text)() const)
{
    ChoiceListModel::Choices choices;
    choices.count = records.size();
    choices.text = [records, text](qsizetype i) { return (records.at(i).*text)(); };
    choices.value = [records](qsizetype i) { return records.at(i).id(); };
    choices.find = [records](const QString &id) -> qsizetype {
        for (qsizetype i = 0; i < records.size(); ++i) {
            if (records.at(i).hasId(id))
                return i;
        }
        return -1;
    };
    return choices;
}

} // namespace tavrino
