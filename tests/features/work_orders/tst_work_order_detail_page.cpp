/*
 * Drives the work order detail page through a fixture with a recording repository: a test sets the
 * answers or failures the repository gives, shows the page, presses its real buttons and compares
 * visible text with the log of calls. Control runs from a click through an optional dialog to a
 * repository write, then to a reload that builds the tabs again. For that reason the tests call
 * settle() after an action and look widgets up afresh instead of keeping old pointers. Counting
 * getById tells how often the page has loaded, with the first load as 1. Delays set on the
 * repository hold a call open so that the busy state can be checked.
 */
#include "core/utils/failures.h"
#include "core/widgets/outside_click_dialog.h"
#include "core/widgets/state_badge.h"
#include "detail_page_fixture.h"
#include "features/work_orders/domain/models/work_order_write_uncertain.h"
#include "features/work_orders/presentation/widgets/work_order_detail_pdf.h"
#include "support/open_dialog.h"
#include "support/widget_lookup.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace tavrino;
using namespace testing;

// QTest::addColumn and QFETCH carry values through the meta type system, so the non-Qt column
// types are declared here. The macro has to stand at global scope, ahead of the first use of the
// types.
Q_DECLARE_METATYPE(std::exception_ptr)
Q_DECLARE_METATYPE(std::optional<tavrino::WorkOrder>)
Q_DECLARE_METATYPE(tavrino::WorkOrderStatus)

namespace {

// findChild also checks the class, so a widget with the right name but another type counts as
// missing. qFatal ends the whole run with the name in its message, which lets callers use the
// result without a null check.
template <typename W> W *child(QWidget *root, const QString &name)
{
    W *found = root->findChild<W *>(name);
    if (!found)
        qFatal("no child %s", qPrintable(name));
    return found;
}

// Serves the calls that name no widget class, since W cannot be deduced from the arguments. Those
// callers read the text through property("text") and so do not depend on which class shows it.
QWidget *child(QWidget *root, const QString &name)
{
    return child<QWidget>(root, name);
}

// Gives an empty list when the page shows no tabs, as in its error and not-found views, so a
// comparison fails with readable output instead of a crash.
QStringList tabTitles(QWidget *page)
{
    QStringList titles;
    if (auto *tabs = page->findChild<QTabWidget *>(u"workOrderDetailTabs"_s)) {
        for (int i = 0; i < tabs->count(); ++i)
            titles << tabs->tabText(i);
    }
    return titles;
}

// Brings the tab up as a user would before pressing one of its controls; every load starts
// again on the first tab.
void showTab(QWidget *page, int index)
{
    if (auto *tabs = page->findChild<QTabWidget *>(u"workOrderDetailTabs"_s)) {
        tabs->setCurrentIndex(index);
        // Runs the event loop briefly so the raised tab is shown and laid out before mouseClick
        // aims at the centre of one of its controls.
        QTest::qWait(10);
    }
}

// A widget that does not exist and one that is hidden both count as not shown. isVisible() is also
// false for a widget on a tab that is not in front, so controls inside the tabs are checked by
// existence instead.
bool shown(QWidget *page, const QString &name)
{
    auto *widget = page->findChild<QWidget *>(name);
    return widget && widget->isVisible();
}

// Ids count from 1, so photosNamed(2) gives p1 and p2. No image bytes come with the entries; a
// test adds those to photoImages under the same ids.
QList<WorkOrderPhotoEntry> photosNamed(int count)
{
    QList<WorkOrderPhotoEntry> photos;
    for (int i = 1; i <= count; ++i)
        photos.append({ u"p%1"_s.arg(i), u"general"_s, {} });
    return photos;
}

QByteArray pngBytes()
{
    // A new QImage holds uninitialised pixels, so it is filled before saving. The format is named
    // because a buffer has no file extension to take it from.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Stands in for the edit and assign dialogs: each call notes its kind, the order id and whether a
// work order controller was passed, then returns the fixed answer. The answer std::nullopt plays a
// dialog closed without saving. The list behind opened must outlive every call, as only the
// pointer is captured.
WorkOrderDetailPage::OrderDialogs answeringDialogs(
    std::optional<WorkOrder> answer, QStringList *opened)
{
    auto dialog = [answer, opened](const QString &name) {
        // The body has no co_await, so it runs to its end within the call and the page gets a
        // finished task.
        return [answer, opened, name](QWidget *, WorkOrderScreens screens,
                   WorkOrder order) -> QCoro::Task<std::optional<WorkOrder>> {
            *opened << name + u' ' + order->id
                    + (screens.workOrders ? u" with controller"_s : u""_s);
            co_return answer;
        };
    };
    return { dialog(u"edit"_s), dialog(u"assign"_s) };
}

} // namespace

// Tests that need a page build their own fixture, so repository answers and logs do not carry over
// from one to the next. A slot ending in _data supplies the rows for the slot of the same name,
// which then runs once per row.
class TestWorkOrderDetailPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before each test function and again for each data row, so every case
    // starts with the same message duration. Four seconds leave a message standing long enough for
    // the checks that read it after a reload.
    void init() { MessageBar::setDisplayDuration(std::chrono::milliseconds(4000)); }

    // Pins the order and the limits of loading: the order first, then its lists, then images one
    // by one. Of ten photos only p1 to p8 are fetched. Of five signatures s1 is passed over
    // because it was refused, and the next three, s2 to s4, are fetched, which leaves s5 out.
    void loadsOrderListsAndFirstImagesInOrder()
    {
        DetailPageFixture f;
        f.repository->items.items = { { u"i1"_s }, { u"i2"_s } };
        f.repository->photos = photosNamed(10);
        for (int i = 1; i <= 10; ++i)
            f.repository->photoImages.insert(u"p%1"_s.arg(i), pngBytes());
        f.repository->photoImages.remove(u"p2"_s); // an empty answer stores nothing
        f.repository->signatures
            = { { u"s1"_s, 1, u"refused"_s }, { u"s2"_s }, { u"s3"_s }, { u"s4"_s }, { u"s5"_s } };
        f.repository->signatureImages.insert(u"s2"_s, pngBytes());
        WorkOrderDetailPage *page = f.show();

        QCOMPARE(child(page, u"workOrderDetailTitle"_s)->property("text").toString(),
            u"IS-2025-0001 · Kamera arızası"_s);
        // The counts in the titles come from the lists, not from the images fetched: ten photos
        // and five signatures give 10/5 although only eight and three images were asked for.
        QCOMPARE(tabTitles(page),
            QStringList({ u"Genel Bilgiler"_s, u"Malzeme ve Ücret (2)"_s,
                u"Fotoğraf ve İmza (10/5)"_s, u"Görevlendirme Geçmişi"_s, u"İşlem Geçmişi"_s }));
        QCOMPARE(f.repository->log,
            QStringList({ u"getById"_s, u"getItems"_s, u"getPhotos"_s, u"getSignatures"_s,
                u"getPayments"_s, u"photo p1"_s, u"photo p2"_s, u"photo p3"_s, u"photo p4"_s,
                u"photo p5"_s, u"photo p6"_s, u"photo p7"_s, u"photo p8"_s, u"signature s2"_s,
                u"signature s3"_s, u"signature s4"_s }));
        // Eight photos were asked for and p2 came back empty, so seven are held. Not storing the
        // empty answer is what lets the next load ask for p2 again.
        QCOMPARE(page->photoBytes().keys().size(), 7);
        QVERIFY(!page->photoBytes().contains(u"p2"_s));

        // A later load asks only for what it does not hold yet.
        f.repository->log.clear();
        runTask(page->load());
        // The filter is case sensitive, so it leaves out getPhotos and keeps only the image
        // requests. p9 and p10 do not appear either: the limit of eight counts places in the list,
        // not new downloads.
        QCOMPARE(f.repository->log.filter(u"photo"_s), QStringList({ u"photo p2"_s }));
        QVERIFY(!MessageBar::current());
    }

    // The two ways to have no order to show. A repository that answers without an order gives the
    // not-found text and no retry, while a failed call gives the error text with a retry button. A
    // null exception_ptr in a row means that no failure is set.
    void bodyStates_data()
    {
        QTest::addColumn<std::optional<WorkOrder>>("answer");
        QTest::addColumn<std::exception_ptr>("failure");
        QTest::addColumn<QString>("shownText");
        QTest::addColumn<bool>("retry");
        QTest::newRow("unknown order") << std::optional<WorkOrder>() << std::exception_ptr()
                                       << u"İş emri bulunamadı."_s << false;
        QTest::newRow("no connection")
            << std::optional<WorkOrder>(detailOrder())
            << std::make_exception_ptr(
                   StateFailure(u"Sunucuya bağlanılamadı. Bağlantınızı kontrol edin."_s))
            << u"Bad state: Sunucuya bağlanılamadı. Bağlantınızı kontrol edin."_s << true;
    }
    void bodyStates()
    {
        QFETCH(std::optional<WorkOrder>, answer);
        QFETCH(std::exception_ptr, failure);
        QFETCH(QString, shownText);
        QFETCH(bool, retry);
        DetailPageFixture f;
        f.repository->detail = answer;
        if (failure)
            f.repository->failures.insert(u"getById"_s, failure);
        WorkOrderDetailPage *page = f.show();
        // With no order held the title falls back to its general text, and the PDF and edit
        // buttons have nothing to act on, so they must not show.
        QCOMPARE(child(page, u"workOrderDetailTitle"_s)->property("text").toString(),
            u"İş Emri Detayı"_s);
        QVERIFY(!shown(page, u"workOrderPdfButton"_s));
        QVERIFY(!shown(page, u"workOrderEditButton"_s));
        const QString label = retry ? u"workOrderDetailError"_s : u"workOrderDetailNotFound"_s;
        QVERIFY(shown(page, label));
        QCOMPARE(child(page, label)->property("text").toString(), shownText);
        QCOMPARE(shown(page, u"workOrderDetailRetry"_s), retry);
        if (!retry)
            return;
        // The failure stays set until it is cleared here; otherwise the retry would end in the
        // same error view. The click then has to bring back both the tabs and the header actions.
        f.repository->failures.clear();
        QTest::mouseClick(child<QPushButton>(page, u"workOrderDetailRetry"_s), Qt::LeftButton);
        QVERIFY(f.settle());
        QCOMPARE(tabTitles(page).value(0), u"Genel Bilgiler"_s);
        QVERIFY(shown(page, u"workOrderEditButton"_s));
    }

    // One failed list empties all of them: only getItems fails, yet the two stored photos are
    // counted as 0 as well. The order itself still shows, with one line naming the failure, and
    // the controls for adding lines or payments are not built at all, so nobody acts on figures
    // that were not read.
    void failedListsSaySoAndOfferNothingNew()
    {
        DetailPageFixture f;
        f.repository->items.items = { { u"i1"_s } };
        f.repository->photos = photosNamed(2);
        f.repository->failures.insert(u"getItems"_s, std::make_exception_ptr(HttpFailure(403)));
        WorkOrderDetailPage *page = f.show();
        QCOMPARE(tabTitles(page).mid(1, 2),
            QStringList({ u"Malzeme ve Ücret (0)"_s, u"Fotoğraf ve İmza (0/0)"_s }));
        QCOMPARE(child(page, u"workOrderPartialFailure"_s)->property("text").toString(),
            u"Bazı bilgiler yüklenemedi: HttpException: HTTP 403"_s);
        QVERIFY(!page->findChild<QWidget *>(u"addItemButton"_s));
        QVERIFY(!page->findChild<QWidget *>(u"recordPaymentButton"_s));
        QVERIFY(!page->findChild<QWidget *>(u"itemsTotal"_s));
        QVERIFY(!MessageBar::current());

        // The next good load offers them again.
        f.repository->failures.clear();
        runTask(page->load());
        QVERIFY(!page->findChild<QWidget *>(u"workOrderPartialFailure"_s));
        QVERIFY(page->findChild<QWidget *>(u"addItemButton"_s));
    }

    // Each row gives the status, the archive mark and three separate permissions. Completed closes
    // editing but leaves lines and payments open. Cancelled closes those too and leaves only photo
    // deletion. Archived closes all three although its status is still assigned, so the archive
    // mark outweighs the status.
    void headerAndTransitionsFollowTheOrder_data()
    {
        QTest::addColumn<WorkOrderStatus>("status");
        QTest::addColumn<bool>("archived");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("linesChangeable");
        QTest::addColumn<bool>("photosDeletable");
        QTest::newRow("assigned") << WorkOrderStatus::assigned << false << true << true << true;
        QTest::newRow("completed") << WorkOrderStatus::completed << false << false << true << true;
        QTest::newRow("cancelled") << WorkOrderStatus::cancelled << false << false << false << true;
        QTest::newRow("archived") << WorkOrderStatus::assigned << true << false << false << false;
    }
    void headerAndTransitionsFollowTheOrder()
    {
        QFETCH(WorkOrderStatus, status);
        QFETCH(bool, archived);
        QFETCH(bool, editable);
        QFETCH(bool, linesChangeable);
        QFETCH(bool, photosDeletable);
        DetailPageFixture f;
        f.repository->detail = detailOrder([&](WorkOrderFields &o) {
            o.status = status;
            if (archived)
                o.archivedAt = o.createdAt;
        });
        f.repository->items.items = { { u"i1"_s } };
        f.repository->payments.items = { { u"pay1"_s, 1500 } };
        f.repository->photos = photosNamed(1);
        WorkOrderDetailPage *page = f.show();
        QVERIFY(shown(page, u"workOrderPdfButton"_s));
        QCOMPARE(shown(page, u"workOrderAssignButton"_s), editable);
        QCOMPARE(shown(page, u"workOrderEditButton"_s), editable);
        // The chips are compared as an ordered list against allowedNextStatuses, so a missing,
        // extra or misplaced transition fails. An archived order must offer none, whatever its
        // status would allow.
        QStringList chips;
        for (QPushButton *b : page->findChildren<QPushButton *>()) {
            if (b->objectName().startsWith(u"transitionChip_"_s))
                chips << b->text();
        }
        QStringList expected;
        if (!archived) {
            for (WorkOrderStatus next : allowedNextStatuses(status))
                expected << workOrderStatusLabel(next);
        }
        QCOMPARE(chips, expected);
        QCOMPARE(child<StateBadge>(page, u"statusChip"_s)->text(),
            u"Durum: "_s + workOrderStatusLabel(status));
        // These controls sit on tabs that are not in front, where isVisible() would be false in
        // every case, so only their existence is compared. The name is passed to QVERIFY2 so that
        // a failure tells which button was wrong.
        for (const QString &name : { u"addItemButton"_s, u"deleteItemButton"_s,
                 u"recordPaymentButton"_s, u"voidPaymentButton"_s })
            QVERIFY2(bool(page->findChild<QWidget *>(name)) == linesChangeable, qPrintable(name));
        QCOMPARE(bool(page->findChild<QWidget *>(u"deletePhotoButton"_s)), photosDeletable);
    }

    // Only ASCII letters, digits, hyphen and underscore of the code are kept. "İŞ 2025/ğ-7" loses
    // İ, Ş, the blank, the slash and ğ, which leaves "2025-7". "../../etc" loses its dots and
    // slashes and becomes "etc". A code with nothing to keep still gives a file name, made of the
    // suffix alone.
    void serviceFormFileNames_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("plain") << u"IS-2025_01"_s << u"IS-2025_01-servis-formu.pdf"_s;
        QTest::newRow("turkish, blank, slash") << u"İŞ 2025/ğ-7"_s << u"2025-7-servis-formu.pdf"_s;
        QTest::newRow("path climbing") << u"../../etc"_s << u"etc-servis-formu.pdf"_s;
        QTest::newRow("nothing kept") << u"ÇŞ /ü"_s << u"-servis-formu.pdf"_s;
    }
    void serviceFormFileNames()
    {
        QFETCH(QString, code);
        QFETCH(QString, fileName);
        QCOMPARE(serviceFormFileName(code), fileName);
    }

    void pdfIsSavedWholeAndOpenedOnce()
    {
        QTemporaryDir folder;
        DetailPageFixture f;
        // The delay keeps the download open after the click, so the busy text and the disabled
        // button can be read before it ends. They are read with no wait in between, so the page
        // has to set them before it first suspends.
        f.repository->pdfDelayMs = 50;
        WorkOrderDetailPage *page = f.show(folder.path());
        FIND_CHILD(QPushButton, pdf, page, u"workOrderPdfButton"_s);
        QTest::mouseClick(pdf, Qt::LeftButton);
        QCOMPARE(pdf->text(), u"Hazırlanıyor..."_s);
        QVERIFY(!pdf->isEnabled());
        pdf->click(); // a disabled button does nothing; neither does a second start
        QTRY_COMPARE(pdf->text(), u"PDF Servis Formu"_s);
        QCOMPARE(f.repository->log.filter(u"pdf"_s).size(), 1);
        // The name is built from the order's code IS-2025-0001, inside the folder given to show().
        // The same path must turn up in the file system, in the opened URL and in the message.
        const QString path = folder.filePath(u"IS-2025-0001-servis-formu.pdf"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), f.repository->pdf);
        QCOMPARE(f.opened, QList<QUrl>({ QUrl::fromLocalFile(path) }));
        QCOMPARE(
            messageText(), u"PDF servis formu oluşturuldu: "_s + QDir::toNativeSeparators(path));
        QVERIFY(pdf->isEnabled());
    }

    // A reply can arrive without an error and still be refused: the HTML row is turned down for
    // its content. In both rows the folder must stay empty, so bytes that are not a PDF never
    // reach the disk, and the button must be usable again for another try.
    void pdfFailuresOpenNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<std::exception_ptr>("failure");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a pdf") << QByteArray("<html>hata</html>") << std::exception_ptr()
                                   << u"PDF indirilemedi: Bad state: Sunucunun gönderdiği dosya "
                                      u"bir PDF belgesi değil."_s;
        QTest::newRow("download fails") << QByteArray() << std::make_exception_ptr(HttpFailure(500))
                                        << u"PDF indirilemedi: HttpException: HTTP 500"_s;
    }
    void pdfFailuresOpenNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(std::exception_ptr, failure);
        QFETCH(QString, message);
        QTemporaryDir folder;
        DetailPageFixture f;
        f.repository->pdf = bytes;
        if (failure)
            f.repository->failures.insert(u"pdf"_s, failure);
        WorkOrderDetailPage *page = f.show(folder.path());
        QTest::mouseClick(child<QPushButton>(page, u"workOrderPdfButton"_s), Qt::LeftButton);
        QTRY_COMPARE(messageText(), message);
        QVERIFY(f.opened.isEmpty());
        QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
        QVERIFY(child<QPushButton>(page, u"workOrderPdfButton"_s)->isEnabled());
    }

    void savedEditShowsWarningsThenReloads_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("warnings");
        QTest::newRow("edit, two warnings")
            << u"workOrderEditButton"_s
            << QStringList({ u"Personel o saatte başka işte."_s, u"Ekip dolu."_s });
        QTest::newRow("assign, none") << u"workOrderAssignButton"_s << QStringList();
    }
    void savedEditShowsWarningsThenReloads()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, warnings);
        DetailPageFixture f;
        QStringList opened;
        // The dialog's answer carries only the warnings, and the new title is put in the
        // repository after the first load. Finding "Yeni başlık" in the header therefore proves
        // that the page read the order again and did not just show what the dialog returned.
        const WorkOrder saved
            = detailOrder([&](WorkOrderFields &o) { o.scheduleWarnings = warnings; });
        WorkOrderDetailPage *page = f.show({}, answeringDialogs(saved, &opened));
        f.repository->detail = detailOrder([](WorkOrderFields &o) { o.title = u"Yeni başlık"_s; });
        QTest::mouseClick(child<QPushButton>(page, button), Qt::LeftButton);
        // The first load counts as 1 and the reload after the saved edit makes it 2. The click
        // returns before that reload has ended, so settle() has to follow before the title is
        // read.
        QTRY_COMPARE(f.repository->count(u"getById"_s), 2);
        QVERIFY(f.settle());
        const QString kind = button == u"workOrderEditButton" ? u"edit"_s : u"assign"_s;
        QCOMPARE(opened, QStringList({ kind + u" wo-1 with controller"_s }));
        QCOMPARE(child(page, u"workOrderDetailTitle"_s)->property("text").toString(),
            u"IS-2025-0001 · Yeni başlık"_s);
        // Several warnings are joined with a blank into one message, which must still stand after
        // the reload. With none there is no message at all, not an empty one.
        if (warnings.isEmpty()) {
            QVERIFY(!MessageBar::current());
        } else {
            QCOMPARE(messageText(), u"Personel o saatte başka işte. Ekip dolu."_s);
            QCOMPARE(MessageBar::current()->background(), QColor::fromRgba(0xFFEF6C00));
        }
    }

    void closedDialogChangesNothing()
    {
        DetailPageFixture f;
        QStringList opened;
        WorkOrderDetailPage *page = f.show({}, answeringDialogs(std::nullopt, &opened));
        QTest::mouseClick(child<QPushButton>(page, u"workOrderEditButton"_s), Qt::LeftButton);
        QTRY_COMPARE(opened.size(), 1);
        // There is no event to wait for when nothing should happen, so the short wait gives an
        // unwanted reload time to show itself before the count is checked.
        QTest::qWait(20);
        QCOMPARE(f.repository->count(u"getById"_s), 1);
        QVERIFY(!MessageBar::current());
    }

    void statusChipConfirmsAndSendsTheReadVersion()
    {
        DetailPageFixture f;
        WorkOrderDetailPage *page = f.show();
        QTest::mouseClick(child<QPushButton>(page, u"transitionChip_onTheWay"_s), Qt::LeftButton);
        auto *dialog = openDialog<OutsideClickDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), u"Durumu \"Yolda\" yap"_s);
        // The blanks around the note are typed on purpose: the log must show it trimmed, next to
        // the target status and the version v4 that guards against overwriting a newer order.
        child<QPlainTextEdit>(dialog, u"statusNote"_s)->insertPlainText(u"  çıktı  "_s);
        child<QPushButton>(dialog, u"statusUpdateButton"_s)->click();
        QTRY_COMPARE(f.repository->count(u"getById"_s), 2);
        QVERIFY(f.settle());
        QCOMPARE(f.repository->log.filter(u"changeStatus"_s),
            QStringList({ u"changeStatus wo-1 onTheWay v4 [çıktı]"_s }));
    }

    // The loads column separates the two failures. A refused change leaves the count at 1, with no
    // reload of the page's own. A lost answer leaves the outcome open, so the count goes to 2. The
    // expected text there is built from the second argument alone; the "x" does not appear in it.
    void failedStatusChange_data()
    {
        QTest::addColumn<std::exception_ptr>("failure");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("loads");
        QTest::newRow("stale version")
            << std::make_exception_ptr(StateFailure(
                   u"İş emri durumu veya sürümü çakıştı. Listeyi yenileyip tekrar deneyin."_s))
            << u"Durum güncellenemedi: Bad state: İş emri durumu veya sürümü çakıştı. Listeyi "
               u"yenileyip tekrar deneyin."_s
            << 1;
        // The change may have been made: the page reads the order again and says so.
        QTest::newRow("answer lost")
            << std::make_exception_ptr(WorkOrderWriteUncertain(u"x"_s, u"TimeoutException"_s))
            << WorkOrderOutcomeUnknownException(u"TimeoutException"_s).text() << 2;
    }
    void failedStatusChange()
    {
        QFETCH(std::exception_ptr, failure);
        QFETCH(QString, message);
        QFETCH(int, loads);
        DetailPageFixture f;
        WorkOrderDetailPage *page = f.show();
        f.repository->writeFailure = failure;
        QTest::mouseClick(child<QPushButton>(page, u"transitionChip_onTheWay"_s), Qt::LeftButton);
        auto *dialog = openDialog<OutsideClickDialog>();
        QVERIFY(dialog);
        child<QPushButton>(dialog, u"statusUpdateButton"_s)->click();
        QTRY_COMPARE(messageText(), message);
        QVERIFY(f.settle());
        QCOMPARE(f.repository->count(u"getById"_s), loads);
        QVERIFY(page->findChild<QWidget *>(u"workOrderDetailTabs"_s));
    }

    // Runs five writes on one page: delete a line, record a payment, void it, add a line and
    // delete a photo. Each reload returns to the first tab, so showTab comes before every click.
    // Each dialog must be gone before the next is opened, or openDialog could find the old one.
    void linesPaymentsAndPhotosGoToTheServerThenReload()
    {
        DetailPageFixture f;
        f.repository->items.items = { { u"i1"_s } };
        f.repository->payments.items = { { u"pay1"_s, 1500 } };
        f.repository->payments.remainingKurus = 1500;
        f.repository->photos = photosNamed(1);
        WorkOrderDetailPage *page = f.show();

        showTab(page, 1);
        QTest::mouseClick(child<QToolButton>(page, u"deleteItemButton"_s), Qt::LeftButton);
        QVERIFY(f.settle());
        showTab(page, 1);
        QTest::mouseClick(child<QPushButton>(page, u"recordPaymentButton"_s), Qt::LeftButton);
        auto *payment = openDialog<OutsideClickDialog>();
        QVERIFY(payment);
        // The amount is prefilled from what is still to be paid: remainingKurus 1500 appears as
        // 15.00. Saving it untouched sends 1500 again, as the log below shows.
        QCOMPARE(child<QLineEdit>(payment, u"paymentAmount"_s)->text(), u"15.00"_s);
        child<QPushButton>(payment, u"paymentSaveButton"_s)->click();
        QTRY_VERIFY(noDialogShown<OutsideClickDialog>());
        QVERIFY(f.settle());
        showTab(page, 1);
        QTest::mouseClick(child<QPushButton>(page, u"voidPaymentButton"_s), Qt::LeftButton);
        auto *reversal = openDialog<OutsideClickDialog>();
        QVERIFY(reversal);
        child<QPlainTextEdit>(reversal, u"voidReason"_s)->insertPlainText(u" Yanlış tutar "_s);
        child<QPushButton>(reversal, u"voidConfirmButton"_s)->click();
        QTRY_VERIFY(noDialogShown<OutsideClickDialog>());
        QVERIFY(f.settle());
        showTab(page, 1);
        QTest::mouseClick(child<QPushButton>(page, u"addItemButton"_s), Qt::LeftButton);
        auto *item = openDialog<OutsideClickDialog>();
        QVERIFY(item);
        QTest::keyClicks(child<QLineEdit>(item, u"itemDescription"_s), u"Kablo"_s);
        // The price has one decimal more than kuruş can hold: 12,345 is 1234.5 kuruş and must be
        // stored as 1235. Quantity, unit and VAT are left as the dialog offers them, which tests
        // its defaults further down.
        QTest::keyClicks(child<QLineEdit>(item, u"itemUnitPrice"_s), u"12,345"_s);
        child<QPushButton>(item, u"itemAddButton"_s)->click();
        QTRY_VERIFY(noDialogShown<OutsideClickDialog>());
        QVERIFY(f.settle());
        showTab(page, 2);
        QTest::mouseClick(child<QToolButton>(page, u"deletePhotoButton"_s), Qt::LeftButton);
        QVERIFY(f.settle());

        // The pattern keeps entries that begin with a camel case call name and go on to name wo-1.
        // Reads such as getById or "photo p1" name no order and drop out, so only the writes
        // remain, in the order they were made.
        const QStringList writes
            = f.repository->log.filter(QRegularExpression(u"^[a-z]+[A-Z].* wo-1"_s));
        QCOMPARE(writes,
            QStringList({ u"deleteItem wo-1 i1"_s, u"recordPayment wo-1 1500 cash [] []"_s,
                u"voidPayment wo-1 pay1 Yanlış tutar"_s, u"addItem wo-1 Kablo"_s,
                u"deletePhoto wo-1 p1"_s }));
        // One first load and one reload for each of the five writes make 6. A write that reloaded
        // twice or not at all would change the number.
        QCOMPARE(f.repository->count(u"getById"_s), 6);
        QCOMPARE(f.repository->addedItem->unitPriceKurus, 1235);
        // Quantities are held in thousandths, so 1000 is one piece, and VAT in hundredths of a
        // percent, so 2000 is 20 percent.
        QCOMPARE(f.repository->addedItem->quantityScaled, 1000);
        QCOMPARE(f.repository->addedItem->unit, u"adet"_s);
        QCOMPARE(f.repository->addedItem->vatRateBps, 2000);
    }

    void actionsWaitForTheReloadAfterOne()
    {
        DetailPageFixture f;
        f.repository->items.items = { { u"i1"_s }, { u"i2"_s } };
        // The delay holds the first delete open, so the checks after the click see the page while
        // the action is running.
        f.repository->detailWriteDelayMs = 80;
        WorkOrderDetailPage *page = f.show();
        showTab(page, 1);
        QList<QToolButton *> deletes = page->findChildren<QToolButton *>(u"deleteItemButton"_s);
        QCOMPARE(deletes.size(), 2);
        QTest::mouseClick(deletes[0], Qt::LeftButton);
        QVERIFY(page->isActionRunning());
        QVERIFY(!deletes[1]->isEnabled());
        QVERIFY(!child<QPushButton>(page, u"addItemButton"_s)->isEnabled());
        // click() on a disabled button does nothing, so the log below must hold only the delete of
        // i1. The old button pointers are not used after settle(), because the reload builds the
        // tabs anew; the add button is looked up again for the same reason.
        deletes[1]->click();
        QVERIFY(f.settle());
        QCOMPARE(
            f.repository->log.filter(u"deleteItem"_s), QStringList({ u"deleteItem wo-1 i1"_s }));
        QVERIFY(child<QPushButton>(page, u"addItemButton"_s)->isEnabled());
    }

    void failedWritesKeepThePage_data()
    {
        QTest::addColumn<std::exception_ptr>("failure");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("loads");
        QTest::newRow("refused") << std::make_exception_ptr(HttpFailure(500))
                                 << u"Fotoğraf silinemedi: HttpException: HTTP 500"_s << 1;
        QTest::newRow("answer lost")
            << std::make_exception_ptr(WorkOrderWriteUncertain(u"x"_s, u"TimeoutException"_s))
            << WorkOrderOutcomeUnknownException(u"TimeoutException"_s).text() << 2;
    }
    void failedWritesKeepThePage()
    {
        QFETCH(std::exception_ptr, failure);
        QFETCH(QString, message);
        QFETCH(int, loads);
        DetailPageFixture f;
        f.repository->photos = photosNamed(1);
        f.repository->photoImages.insert(u"p1"_s, pngBytes());
        WorkOrderDetailPage *page = f.show();
        // Set only after the page is shown, so the first load succeeds and the failure meets the
        // delete alone. Once the failure has been handled the delete button must be enabled again,
        // or the page would stay locked after one refused write.
        f.repository->detailWriteFailure = failure;
        showTab(page, 2);
        QTest::mouseClick(child<QToolButton>(page, u"deletePhotoButton"_s), Qt::LeftButton);
        QVERIFY(f.settle());
        QTRY_COMPARE(messageText(), message);
        QCOMPARE(f.repository->count(u"getById"_s), loads);
        // Whether or not the photo went, its image stays until a delete is known to have worked.
        QVERIFY(page->photoBytes().contains(u"p1"_s));
        QVERIFY(child<QToolButton>(page, u"deletePhotoButton"_s)->isEnabled());
    }

    // Here the delete itself succeeds and the read after it fails. The failure is put in place
    // after show(), so the first load still gets an order. The tabs give way to the error text and
    // retry, and the failure is not repeated as a message.
    void failedReadAfterAnActionShowsTheErrorView()
    {
        DetailPageFixture f;
        f.repository->items.items = { { u"i1"_s } };
        WorkOrderDetailPage *page = f.show();
        f.repository->failures.insert(u"getById"_s, std::make_exception_ptr(HttpFailure(502)));
        showTab(page, 1);
        QTest::mouseClick(child<QToolButton>(page, u"deleteItemButton"_s), Qt::LeftButton);
        QVERIFY(f.settle());
        QVERIFY(shown(page, u"workOrderDetailError"_s));
        QCOMPARE(child(page, u"workOrderDetailError"_s)->property("text").toString(),
            u"HttpException: HTTP 502"_s);
        QVERIFY(shown(page, u"workOrderDetailRetry"_s));
        // The order read before stays held: its header actions remain.
        QVERIFY(shown(page, u"workOrderEditButton"_s));
        QVERIFY(!MessageBar::current());
    }

    void deletedPhotoLetsTheNinthMoveUp()
    {
        DetailPageFixture f;
        f.repository->photos = photosNamed(10);
        for (int i = 1; i <= 10; ++i)
            f.repository->photoImages.insert(u"p%1"_s.arg(i), pngBytes());
        WorkOrderDetailPage *page = f.show();
        QCOMPARE(page->photoBytes().size(), 8);
        QCOMPARE(page->findChildren<QLabel *>(u"photoPlaceholder"_s).size(), 2);
        // Removed from the repository before the click, so the reload sees the shorter list while
        // the page still shows p1 and its button. The first eight are now p2 to p9; seven of those
        // images are already held, so p9 is the only one fetched.
        f.repository->photos.removeFirst();
        f.repository->log.clear();
        showTab(page, 2);
        QTest::mouseClick(
            page->findChildren<QToolButton *>(u"deletePhotoButton"_s).first(), Qt::LeftButton);
        QVERIFY(f.settle());
        QCOMPARE(f.repository->log.filter(QRegularExpression(u"^(deletePhoto|photo) "_s)),
            QStringList({ u"deletePhoto wo-1 p1"_s, u"photo p9"_s }));
        QVERIFY(!page->photoBytes().contains(u"p1"_s));
        QVERIFY(page->photoBytes().contains(u"p9"_s));
    }

    void leavingDuringALoadChangesNothing()
    {
        DetailPageFixture f;
        f.repository->pdfDelayMs = 50;
        WorkOrderDetailPage *page = f.show(QDir::tempPath());
        QTest::mouseClick(child<QPushButton>(page, u"workOrderPdfButton"_s), Qt::LeftButton);
        // The page is left while the PDF is still 50 ms away. Waiting 100 ms after the page is
        // gone lets the late answer arrive, which must then neither open a file nor show a
        // message.
        f.navigator->pop();
        QTRY_VERIFY(!f.page);
        QTest::qWait(100);
        QVERIFY(f.opened.isEmpty());
        QVERIFY(!MessageBar::current());
    }
};

// QTEST_MAIN supplies main() and the application object that widgets need. The moc output is
// included below it because the Q_OBJECT class is defined in a .cpp file and has no header for moc
// to work from.
QTEST_MAIN(TestWorkOrderDetailPage)
#include "tst_work_order_detail_page.moc"
