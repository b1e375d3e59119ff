/*
 * Sends one wheel step to a closed combo box inside a scroll area and checks that the page moves
 * while the combo box keeps its choice.
 */
#include "core/widgets/closed_combo_wheel.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;

class TestClosedComboWheel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Turning the wheel over a closed filter on a scrolling page scrolls the page and leaves the
    // filter's choice alone.
    void theWheelScrollsThePageInsteadOfChangingTheChoice()
    {
        installClosedComboWheelPassThrough(*qApp);
        QScrollArea area;
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        // Together with the spacing below, this makes the page at least 1800 high in an area of
        // 500, which leaves room to scroll down from the combo box.
        column->addSpacing(600);
        auto *combo = new QComboBox(page);
        combo->addItems({ u"Tüm tesisler"_s, u"Güneş Apartmanı"_s, u"Merkez Ofis"_s });
        column->addWidget(combo);
        column->addSpacing(1200);
        area.setWidget(page);
        area.setWidgetResizable(true);
        area.resize(400, 500);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        area.ensureWidgetVisible(combo);
        const int scrolledBefore = area.verticalScrollBar()->value();

        const QPointF inside(combo->width() / 2.0, combo->height() / 2.0);
        // -120 is one notch downwards. From index 0 that would normally select the next entry,
        // whereas a step upwards could not change the choice and would prove nothing.
        QWheelEvent wheel(inside, combo->mapToGlobal(inside), QPoint(), QPoint(0, -120),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &wheel);

        QCOMPARE(combo->currentIndex(), 0);
        QVERIFY(area.verticalScrollBar()->value() > scrolledBefore);
    }
};

QTEST_MAIN(TestClosedComboWheel)
#include "tst_closed_combo_wheel.moc"
