/*
 * Checks that a combo box fed by ChoiceListModel behaves like one filled with addItem, and that an
 * entry can be selected by its stored value. A fixed lead entry holds row 0 and the records follow
 * from row 1. The model is attached first and given its choices afterwards, so the box must follow
 * a later change of the list.
 */
#include "core/widgets/choice_list_model.h"
#include "core/widgets/combo_entries.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

struct Named {
    QString m_id;
    QString m_name;
    QString id() const { return m_id; }
    QString name() const { return m_name; }
    bool hasId(QStringView id) const { return m_id == id; }
};

// Two records share a name on purpose: a lookup by name would find row 1 for c-3, a lookup by id
// finds row 3.
const QList<Named> kRecords { { u"c-1"_s, u"Alfa"_s }, { u"c-2"_s, u"Çamlık Evleri"_s },
    { u"c-3"_s, u"Alfa"_s } };

} // namespace

class TestChoiceListModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The drop-down over the model reads exactly as one filled entry by entry with addItem.
    void readsAsAFilledDropDown()
    {
        QComboBox filled;
        filled.addItem(u"Tüm müşteriler"_s, QVariant());
        for (const Named &record : kRecords)
            filled.addItem(record.name(), record.id());
        QComboBox lazy;
        // The box is made the parent because setModel does not take ownership.
        auto *model = new ChoiceListModel(u"Tüm müşteriler"_s, &lazy);
        lazy.setModel(model);
        QCOMPARE(lazy.count(), 1);
        model->setChoices(recordChoices(kRecords, &Named::name));
        QCOMPARE(lazy.count(), filled.count());
        for (int i = 0; i < filled.count(); ++i) {
            QCOMPARE(lazy.itemText(i), filled.itemText(i));
            QCOMPARE(lazy.itemData(i), filled.itemData(i));
            QCOMPARE(lazy.findData(filled.itemData(i)), filled.findData(filled.itemData(i)));
        }
        model->setChoices(recordChoices(kRecords.mid(0, 1), &Named::name));
        QCOMPARE(lazy.count(), 2);
        // Row 2 existed under the longer list; an empty text shows that new choices replace the
        // old ones.
        QCOMPARE(lazy.itemText(2), QString());
    }

    void selectsByValue_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("none: the lead entry") << QVariant() << 0;
        QTest::newRow("first") << QVariant(u"c-1"_s) << 1;
        QTest::newRow("last, same name as the first") << QVariant(u"c-3"_s) << 3;
        // An unknown value clears the selection and does not fall back to the lead entry.
        QTest::newRow("gone from the list") << QVariant(u"c-9"_s) << -1;
        QTest::newRow("not a text") << QVariant(2) << -1;
    }
    void selectsByValue()
    {
        QFETCH(QVariant, value);
        QFETCH(int, expected);
        QComboBox combo;
        auto *model = new ChoiceListModel(u"Tüm müşteriler"_s, &combo);
        combo.setModel(model);
        model->setChoices(recordChoices(kRecords, &Named::name));
        // Row 2 is expected by no case, so each must really move the index; the spy starts
        // afterwards and misses this change.
        combo.setCurrentIndex(2);
        const QSignalSpy changed(&combo, &QComboBox::currentIndexChanged);
        selectComboValue(&combo, value);
        QCOMPARE(combo.currentIndex(), expected);
        QCOMPARE(model->rowOf(value), expected);
        // The index has moved, yet no signal may be sent.
        QCOMPARE(changed.count(), 0);
    }
};

// QComboBox is a widget and needs a full QApplication.
QTEST_MAIN(TestChoiceListModel)
#include "tst_choice_list_model.moc"
