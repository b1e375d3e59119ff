/*
 * Checks the tabs of the work order detail page one at a time, without the page or a repository.
 * Each test builds the order, lists and image bytes in memory, hands them to a tab and reads back
 * its labels, badges and buttons by object name. The tabs do no writing themselves: the items tab
 * reports a press through signals that carry the entry's id. The time formatters and the history
 * title are also called directly, and the texts expected in the rows follow the same forms.
 */
#include "core/widgets/state_badge.h"
#include "detail_page_fixture.h"
#include "features/work_orders/presentation/widgets/work_order_detail_format.h"
#include "features/work_orders/presentation/widgets/work_order_history_tabs.h"
#include "features/work_orders/presentation/widgets/work_order_items_tab.h"
#include "features/work_orders/presentation/widgets/work_order_media_tab.h"
#include "features/work_orders/presentation/widgets/work_order_overview_tab.h"

#include <QBuffer>
#include <QLabel>
#include <QPushButton>

#include <memory>

using namespace Qt::StringLiterals;
using namespace tavrino;
using namespace testing;

namespace {

QString textOf(QWidget *root, const QString &name)
{
    auto *label = root->findChild<QLabel *>(name);
    return label ? label->text() : u"<none>"_s;
}

// Texts come in the order findChildren meets the labels, so comparing whole lists also checks the
// order of the rows. A null name, passed as {}, matches every label under root, which suits texts
// whose label is not looked up by name.
QStringList textsOf(QWidget *root, const QString &name)
{
    QStringList texts;
    for (QLabel *label : root->findChildren<QLabel *>(name))
        texts << label->text();
    return texts;
}

IsoTimestamp at(const QString &text)
{
    // The result is dereferenced without a check, so text must be a timestamp that parse accepts.
    return *IsoTimestamp::parse(text);
}

// Gives the empty value the exact type of the column. A bare std::nullopt has a type of its own,
// and QTest rows accept only the type the column was declared with.
std::optional<WorkOrderStatus> none()
{
    return std::nullopt;
}

} // namespace

Q_DECLARE_METATYPE(std::optional<tavrino::WorkOrderStatus>)

class TestWorkOrderDetailTabs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void timeTexts()
    {
        // Zone-less values stand in local time as they are.
        QCOMPARE(formatDetailDateMinute(at(u"2025-03-05T09:07:00"_s)), u"05.03.2025 09:07"_s);
        QCOMPARE(formatDetailDateMinute(std::nullopt), u"—"_s);
        // The fraction keeps the digits it needs: .250 stays at three, while .250125 is shown with
        // all six. The minute form above drops the seconds altogether and shows a dash when there
        // is no time.
        QCOMPARE(
            formatDetailTimestamp(at(u"2025-03-05T09:07:03.250"_s)), u"2025-03-05 09:07:03.250"_s);
        QCOMPARE(formatDetailTimestamp(at(u"2025-03-05T09:07:03.250125"_s)),
            u"2025-03-05 09:07:03.250125"_s);
        // The trailing Z marks UTC, so the text must be turned into local time. The expected value
        // is worked out with the same conversion and not written as a constant, because it depends
        // on the time zone of the machine.
        const IsoTimestamp utc = at(u"2025-03-05T06:07:03.000Z"_s);
        QCOMPARE(formatDetailTimestamp(utc),
            utc.toDateTime().toLocalTime().toString(u"yyyy-MM-dd HH:mm:ss.zzz"_s));
    }

    void overviewRows()
    {
        // The builder returns a widget without a parent, so the test owns it through unique_ptr.
        std::unique_ptr<QWidget> tab(buildWorkOrderOverviewTab(detailOrder([](WorkOrderFields &o) {
            o.siteAddress = u""_s;
            o.assignedTeamName = u"Ekip A"_s;
            o.estimatedFeeKurus = 123456;
            o.assetIds = { u"a1"_s, u"a2"_s };
            o.workPerformed = u"Kablo yenilendi"_s;
        })));
        QCOMPARE(textOf(tab.get(), u"overview_Müşteri"_s), u"cu-1"_s);
        QCOMPARE(textOf(tab.get(), u"overview_Tesis"_s), u"site-1"_s);
        // An empty address removes its whole row, while other missing values keep theirs and show
        // a dash or "Atanmadı".
        QCOMPARE(textOf(tab.get(), u"overview_Adres"_s), u"<none>"_s);
        QCOMPARE(textOf(tab.get(), u"overview_Görevli Personel"_s), u"Atanmadı"_s);
        QCOMPARE(textOf(tab.get(), u"overview_Görevli Ekip"_s), u"Ekip A"_s);
        QCOMPARE(textOf(tab.get(), u"overview_Planlanan Başlangıç"_s), u"—"_s);
        // Amounts are held in kuruş: 123456 becomes 1234,56, with a decimal comma and no thousands
        // separator.
        QCOMPARE(textOf(tab.get(), u"overview_Tahmini Ücret"_s), u"₺1234,56"_s);
        QCOMPARE(textOf(tab.get(), u"overview_Gerçekleşen Ücret"_s), u"—"_s);
        QCOMPARE(textOf(tab.get(), u"overview_İlgili Cihaz Sayısı"_s), u"2"_s);
        QCOMPARE(textOf(tab.get(), u"overviewBlock_Yapılan İşlemler"_s), u"Kablo yenilendi"_s);
        QCOMPARE(textOf(tab.get(), u"overviewBlock_Dahili Ofis Notları"_s), u"—"_s);

        // The customer row read cu-1 above, where no name was set in the test; once a customer
        // name is there, it takes the place of the id.
        std::unique_ptr<QWidget> named(
            buildWorkOrderOverviewTab(detailOrder([](WorkOrderFields &o) {
                o.customerName = u"Acme"_s;
                o.siteAddress = u"Kızılay, Ankara"_s;
            })));
        QCOMPARE(textOf(named.get(), u"overview_Müşteri"_s), u"Acme"_s);
        QCOMPARE(textOf(named.get(), u"overview_Adres"_s), u"Kızılay, Ankara"_s);
    }

    void itemsAndPayments()
    {
        WorkOrderItemsSummary items;
        // The figures belong together: 2,5 m at 123,45 comes to 308,625, held as 30862 kuruş. VAT
        // of 10 percent adds 3086, the total is 33948, and less the 1500 collected 32448 remain.
        // The second line has a kind without a label of its own and a rate with a fraction.
        items.items = { { u"i1"_s, u"material"_s, u"Kablo"_s, u"m"_s, 2500, 12345, 1000, 30862 },
            { u"i2"_s, u"survey"_s, u"Keşif"_s, u"adet"_s, 1000, 0, 1850, 0 } };
        items.subtotalKurus = 30862;
        items.vatKurus = 3086;
        items.totalKurus = 33948;
        WorkOrderPaymentsSummary payments;
        payments.paymentStatus = u"partial"_s;
        payments.collectedKurus = 1500;
        payments.remainingKurus = 32448;
        WorkOrderPaymentEntry good { u"p1"_s, 1500, u"bank_transfer"_s,
            at(u"2025-03-05T09:07:03.250"_s), u"DK-9"_s, u"Peşinat"_s, u"ofis@firma.com"_s };
        WorkOrderPaymentEntry reversed { u"p2"_s, 500, u"cash"_s, at(u"2025-03-05T10:00:00"_s), {},
            {}, u"ofis@firma.com"_s, at(u"2025-03-06T10:00:00"_s), u"Mükerrer"_s };
        payments.items = { good, reversed };
        WorkOrderItemsTab tab(detailOrder(), items, payments, std::nullopt);

        // 2500 thousandths show as 2,5 without trailing zeros. The unknown kind "survey" appears
        // as it is stored, and the rate 1850 appears as the whole number 18.
        QCOMPARE(textsOf(&tab, u"itemSubtitle"_s),
            QStringList({ u"Malzeme · 2,5 m × ₺123,45 · KDV %10"_s,
                u"survey · 1 adet × ₺0,00 · KDV %18"_s }));
        QCOMPARE(textOf(&tab, u"itemsTotal"_s), u"Genel Toplam: ₺339,48"_s);
        QCOMPARE(textOf(&tab, u"paymentSums"_s),
            u"Tahsil Edilen: ₺15,00 · Kalan: ₺324,48 (Finansal kayıtlar silinmez, yalnızca ters "
            u"kayıtla iptal edilir.)"_s);
        QCOMPARE(textsOf(&tab, u"paymentTitle"_s),
            QStringList({ u"₺15,00 · Havale / EFT · Ref: DK-9"_s, u"₺5,00 · Nakit"_s }));
        // A reversed payment shows its reason in place of the time, user and note. It stays in the
        // list with its title struck through, and its 500 kuruş are not part of the collected
        // 15,00.
        QCOMPARE(textsOf(&tab, u"paymentSubtitle"_s),
            QStringList({ u"2025-03-05 09:07:03.250 · ofis@firma.com — Peşinat"_s,
                u"İPTAL EDİLDİ: Mükerrer"_s }));
        const QList<QLabel *> titles = tab.findChildren<QLabel *>(u"paymentTitle"_s);
        QVERIFY(!titles[0]->font().strikeOut());
        QVERIFY(titles[1]->font().strikeOut());
        // Only the payment still standing can be reversed.
        QCOMPARE(tab.findChildren<QPushButton *>(u"voidPaymentButton"_s).size(), 1);

        QStringList asked;
        connect(&tab, &WorkOrderItemsTab::voidPaymentRequested, this,
            [&](const QString &id) { asked << u"void "_s + id; });
        connect(&tab, &WorkOrderItemsTab::deleteItemRequested, this,
            [&](const QString &id) { asked << u"delete "_s + id; });
        tab.findChild<QPushButton *>(u"voidPaymentButton"_s)->click();
        // Pressing the second delete button must report i2, which proves that each button is tied
        // to its own line and not to the first or last one. The void button belongs to p1, the
        // payment that was not reversed.
        tab.findChildren<QAbstractButton *>(u"deleteItemButton"_s)[1]->click();
        QCOMPARE(asked, QStringList({ u"void p1"_s, u"delete i2"_s }));
    }

    // Default-made summaries and empty lists must give a sentence in each section, not a blank
    // tab.
    void emptyLists()
    {
        WorkOrderItemsTab items(detailOrder(), {}, {}, std::nullopt);
        QVERIFY(textsOf(&items, {}).contains(u"Kayıtlı malzeme veya işçilik kalemi bulunmuyor."_s));
        QVERIFY(textsOf(&items, {}).contains(u"Henüz tahsilat kaydı bulunmuyor."_s));
        WorkOrderMediaTab media(detailOrder(), {}, {}, {}, {});
        QVERIFY(textsOf(&media, {}).contains(u"Yüklenmiş servis fotoğrafı bulunmuyor."_s));
        QVERIFY(textsOf(&media, {}).contains(u"Henüz müşteri imzası kaydedilmedi."_s));
        std::unique_ptr<QWidget> assignments(buildWorkOrderAssignmentsTab(detailOrder()));
        QCOMPARE(
            textOf(assignments.get(), u"detailEmptyText"_s), u"Görevlendirme kaydı bulunmuyor."_s);
        std::unique_ptr<QWidget> history(buildWorkOrderHistoryTab(detailOrder()));
        QCOMPARE(textOf(history.get(), u"detailEmptyText"_s), u"İşlem geçmişi bulunmuyor."_s);
    }

    void photosAndSignatures()
    {
        QImage image(6, 6, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        // Three photos cover three cases: p1 has a real image, p2 has bytes that do not decode and
        // p3 has none. That gives one image and two placeholders, yet all three can be deleted.
        // Only p1 has a caption, so only one caption label is built.
        const QList<WorkOrderPhotoEntry> photos = { { u"p1"_s, u"before"_s, u"Önce"_s },
            { u"p2"_s, u"general"_s, {} }, { u"p3"_s, u"general"_s, {} } };
        const QHash<QString, QByteArray> photoBytes
            = { { u"p1"_s, png }, { u"p2"_s, QByteArray("not an image") } };
        WorkOrderSignatureEntry refused { u"s1"_s, 1, u"refused"_s, u"Ali Veli"_s, u"Eksik iş"_s, 3,
            at(u"2025-03-05T09:07:03.250"_s), true };
        WorkOrderSignatureEntry approved { u"s2"_s, 2, u"signed"_s, u"Ali Veli"_s, {}, 5,
            at(u"2025-03-06T09:07:03.250"_s), false };
        WorkOrderMediaTab tab(
            detailOrder(), photos, photoBytes, { refused, approved }, { { u"s2"_s, png } });
        // Bytes that are no image show the placeholder, as missing bytes do.
        QCOMPARE(tab.findChildren<QLabel *>(u"photoImage"_s).size(), 1);
        QCOMPARE(tab.findChildren<QLabel *>(u"photoPlaceholder"_s).size(), 2);
        QCOMPARE(textsOf(&tab, u"photoCaption"_s), QStringList({ u"Önce"_s }));
        QCOMPARE(tab.findChildren<QWidget *>(u"deletePhotoButton"_s).size(), 3);
        QCOMPARE(textsOf(&tab, u"signatureTitle"_s),
            QStringList({ u"Rev. 1 — Ali Veli"_s, u"Rev. 2 — Ali Veli"_s }));
        QStringList badges;
        for (StateBadge *badge : tab.findChildren<StateBadge *>(u"signatureBadge"_s))
            badges << badge->text();
        // The first signature is marked both refused and no longer valid; the badge shows the
        // second of these. Its reason still has its own label, and the approved signature, which
        // has none, gets no reason label.
        QCOMPARE(badges, QStringList({ u"Geçersiz Kılındı"_s, u"Onaylı"_s }));
        QCOMPARE(textsOf(&tab, u"signatureReason"_s), QStringList({ u"Gerekçe: Eksik iş"_s }));
        QCOMPARE(
            textsOf(&tab, u"signatureStamp"_s).value(0), u"2025-03-05 09:07:03.250 · Sürüm v3"_s);
        QCOMPARE(tab.findChildren<QLabel *>(u"signatureImage"_s).size(), 1);

        // The same photos on an archived order lose their delete buttons, so the tab itself looks
        // at the archive mark.
        WorkOrderMediaTab archived(
            detailOrder([](WorkOrderFields &o) { o.archivedAt = o.createdAt; }), photos, {}, {},
            {});
        QVERIFY(archived.findChildren<QWidget *>(u"deletePhotoButton"_s).isEmpty());
    }

    // The title starts with the note, or with the action name when the note is empty, which is how
    // "updated" gets into the second row. An old and a new status give an arrow between their
    // labels, a new one alone stands in brackets, and an old one alone adds nothing.
    void historyTitles_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<std::optional<WorkOrderStatus>>("from");
        QTest::addColumn<std::optional<WorkOrderStatus>>("to");
        QTest::addColumn<QString>("title");
        QTest::newRow("both") << u"Yola çıkıldı"_s << std::optional(WorkOrderStatus::assigned)
                              << std::optional(WorkOrderStatus::onTheWay)
                              << u"Yola çıkıldı (Görevlendirildi → Yolda)"_s;
        QTest::newRow("new only") << QString() << none()
                                  << std::optional(WorkOrderStatus::completed)
                                  << u"updated (Tamamlandı)"_s;
        QTest::newRow("old only") << u"Not"_s << std::optional(WorkOrderStatus::planned) << none()
                                  << u"Not"_s;
    }
    void historyTitles()
    {
        QFETCH(QString, note);
        QFETCH(std::optional<WorkOrderStatus>, from);
        QFETCH(std::optional<WorkOrderStatus>, to);
        QFETCH(QString, title);
        // The same entry goes through the title function and through the built tab, so both must
        // agree on the text.
        WorkOrderHistoryRecord entry { u"h1"_s, u"a@b.c"_s, u"updated"_s, from, to, note,
            at(u"2025-03-05T09:07:03.250"_s) };
        QCOMPARE(historyEntryTitle(entry), title);
        std::unique_ptr<QWidget> tab(buildWorkOrderHistoryTab(
            detailOrder([&](WorkOrderFields &o) { o.history = { entry }; })));
        QCOMPARE(textOf(tab.get(), u"historyTitle"_s), title);
        QCOMPARE(textOf(tab.get(), u"historySubtitle"_s), u"a@b.c · 2025-03-05 09:07:03.250"_s);
    }

    // With neither person nor team the title falls back to "Atama", and an empty note leaves no
    // dash behind the time. The flag in the record, not its date, decides between "Aktif" and
    // "Geçmiş", and rows keep the order in which they are given.
    void assignmentRows()
    {
        const WorkOrderAssignmentRecord both { u"a1"_s, u"Ayşe"_s, u"Ekip A"_s,
            at(u"2025-03-05T09:07:03.250"_s), true, u"Acil"_s };
        const WorkOrderAssignmentRecord neither { u"a2"_s, std::nullopt, std::nullopt,
            at(u"2025-03-04T09:07:03.250"_s), false, {} };
        std::unique_ptr<QWidget> tab(
            buildWorkOrderAssignmentsTab(detailOrder([&](WorkOrderFields &o) {
                o.assignments = { both, neither };
            })));
        QCOMPARE(textsOf(tab.get(), u"assignmentTitle"_s),
            QStringList({ u"Personel: Ayşe · Ekip: Ekip A"_s, u"Atama"_s }));
        QCOMPARE(textsOf(tab.get(), u"assignmentSubtitle"_s),
            QStringList({ u"2025-03-05 09:07:03.250 — Acil"_s, u"2025-03-04 09:07:03.250"_s }));
        QStringList badges;
        for (StateBadge *badge : tab->findChildren<StateBadge *>(u"assignmentBadge"_s))
            badges << badge->text();
        QCOMPARE(badges, QStringList({ u"Aktif"_s, u"Geçmiş"_s }));
    }
};

// This test has a main() of its own through QTEST_MAIN, so it builds as a separate program from
// the page test.
QTEST_MAIN(TestWorkOrderDetailTabs)
#include "tst_work_order_detail_tabs.moc"
