#include "core/navigation/page_navigator.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/widgets/message_bar.h"
#include "core/widgets/outside_click_dialog.h"
#include "core/widgets/pagination_bar.h"
#include "core/widgets/row_menu_button.h"
#include "core/widgets/state_badge.h"
#include "customer_fixtures.h"
#include "features/customers/application/customer_controller.h"
#include "features/customers/presentation/pages/customer_detail_page.h"
#include "features/customers/presentation/pages/customer_form_dialog.h"
#include "features/customers/presentation/pages/customers_page.h"
#include "features/customers/presentation/widgets/customer_summary_cards.h"
#include "features/customers/presentation/widgets/customer_table_model.h"
#include "support/coro_test.h"
#include "support/open_dialog.h"
#include "support/page_contexts.h"
#include "support/widget_lookup.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTextDocument>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;
using testing::makeCustomer;

// Lets an exception_ptr travel through QVariant, which the data table of
// formShowsEachKindOfSaveFailure() needs for its "failure" column.
Q_DECLARE_METATYPE(std::exception_ptr)

namespace {

// Codes run from K00 to K22. Odd numbers are corporate, multiples of five (0, 5, 10, 15, 20) are
// inactive, and only number 22 is archived, so the unfiltered page counts 22 customers. Many
// expected values below rest on these numbers.
QList<Customer> demoList()
{
    QList<Customer> list;
    for (int i = 0; i < 23; ++i) {
        // Padding to two digits makes text order equal number order: "02" sorts before "10", where
        // "2" would not.
        const QString n = QString::number(i).rightJustified(2, u'0');
        list << makeCustomer({ .id = u"c"_s + n,
            .code = u"K"_s + n,
            .name = u"Firma "_s + n,
            .type = i % 2 ? CustomerType::corporate : CustomerType::individual,
            .active = i % 5 != 0,
            .archived = i == 22 });
    }
    // Replaces one record with a name in Turkish letters, so that the search test can type plain
    // "ISIK" and still expect a match.
    list[3] = makeCustomer({ .id = u"c03"_s,
        .code = u"K03"_s,
        .name = u"Işık Elektronik"_s,
        .type = CustomerType::corporate,
        .contact = u"Şule"_s });
    return list;
}

// A save callback that always fails. The exception ends up in the returned task and reaches
// whoever awaits it, instead of being thrown at the call.
QCoro::Task<void> failWith(std::exception_ptr failure)
{
    std::rethrow_exception(failure);
    // Never reached, but its presence is what makes this function a coroutine. Without it the
    // rethrow would leave the function directly.
    co_return;
}

} // namespace

class TestCustomersPage : public QObject {
    Q_OBJECT

private:
    std::shared_ptr<testing::FakeCustomerRepository> m_repository;
    std::unique_ptr<CustomerController> m_controller;
    std::unique_ptr<PageNavigator> m_navigator;
    // Handed to the navigator in init() and not deleted here. It must not be used once cleanup()
    // has reset the navigator.
    CustomersPage *m_page = nullptr;
    QStringList m_workOrders;

    // Checked once in init(): the page keeps its table for its whole life.
    QTableView *view() { return m_page->findChild<QTableView *>(u"customerTableView"_s); }
    // Reads the display text of the model in its current sort order and page, so row 0 is the
    // first row shown and not the first record of demoList().
    QString cell(int row, int column)
    {
        return view()->model()->index(row, column).data().toString();
    }
    QString rangeText()
    {
        auto *label = m_page->findChild<QLabel *>(u"rangeLabel"_s);
        // A readable marker in place of a null dereference: a missing label then shows up as a
        // failed text comparison.
        return label ? label->text() : u"no child rangeLabel"_s;
    }

    RowMenuButton *rowMenu(int row)
    {
        return qobject_cast<RowMenuButton *>(view()->indexWidget(view()->model()->index(row, 6)));
    }
    QStringList menuEntries(int row)
    {
        RowMenuButton *button = rowMenu(row);
        button->openMenu();
        QStringList texts;
        for (QAction *action : button->actionsMenu()->actions())
            texts << action->text();
        button->actionsMenu()->hide();
        return texts;
    }
    void choose(int row, const QString &entry)
    {
        RowMenuButton *button = rowMenu(row);
        button->openMenu();
        for (QAction *action : button->actionsMenu()->actions()) {
            if (action->text() == entry) {
                action->trigger();
                button->actionsMenu()->hide();
                return;
            }
        }
        QFAIL("no such entry");
    }
    template <typename T> T *openDialog() { return testing::openDialog<T>(); }

    // A page in a window beside a sidebar as wide as the shell's.
    CustomersPage *pageBesideSidebar(QWidget &window, QSize size)
    {
        auto *row = new QHBoxLayout(&window);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        auto *sidebar = new QWidget(&window);
        sidebar->setFixedWidth(260);
        row->addWidget(sidebar);
        auto *page = new CustomersPage(m_controller.get(), {}, &window);
        row->addWidget(page, 1);
        window.resize(size);
        window.show();
        return page;
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppTheme::light().apply(*qApp);
        QVERIFY(registerMaterialIconFont());
    }
    void init()
    {
        MessageBar::setDisplayDuration(std::chrono::milliseconds(200));
        m_repository = std::make_shared<testing::FakeCustomerRepository>();
        m_repository->server = demoList();
        m_controller = std::make_unique<CustomerController>(m_repository);
        testing::runTask(m_controller->load());
        m_workOrders.clear();
        m_page = new CustomersPage(m_controller.get(),
            testing::workOrderContext([this](const WorkOrderPreselection &chosen) {
                m_workOrders << chosen.customerId.value_or(QString());
            }));
        m_navigator = std::make_unique<PageNavigator>(m_page);
        m_navigator->resize(1280, 900);
        m_navigator->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_navigator.get()));
        QVERIFY2(view(), "no child customerTableView");
    }
    void cleanup()
    {
        m_navigator.reset();
        m_controller.reset();
        m_repository.reset();
    }

    void typingSearchKeepsFocusAndFilters()
    {
        FIND_CHILD(QWidget, emptyState, m_page, u"customerEmptyState"_s);
        FIND_CHILD(QLabel, pageLabel, m_page, u"pageLabel"_s);
        FIND_CHILD(QLineEdit, search, m_page, u"customerSearchField"_s);
        search->setFocus();
        QTest::keyClicks(search, u"ISIK"_s);
        // Polls because the filtered rows need not be there as soon as the last key is typed.
        QTRY_COMPARE(view()->model()->rowCount(), 1);
        QCOMPARE(cell(0, 1), u"Işık Elektronik"_s);
        QCOMPARE(cell(0, 3), u"Şule"_s);
        QCOMPARE(cell(0, 4), u"—"_s);
        // Filtering must neither take the focus away nor replace the field. The next line checks
        // that a fresh lookup still finds the same object.
        QVERIFY(search->hasFocus());
        QCOMPARE(search, m_page->findChild<QLineEdit *>(u"customerSearchField"_s));
        // Appended to what is already typed, so the search becomes "ISIKzzz" and matches nothing.
        QTest::keyClicks(search, u"zzz"_s);
        QTRY_VERIFY(emptyState->isVisible());
        QCOMPARE(rangeText(), u"0–0 / 0 müşteri"_s);
        // An empty result still counts as one page, so the label never reads "1 / 0".
        QCOMPARE(pageLabel->text(), u"1 / 1"_s);
    }

    void filtersSortingAndPaging()
    {
        // 23 demo customers less the archived one.
        QCOMPARE(rangeText(), u"1–10 / 22 müşteri"_s);
        FIND_CHILD(QComboBox, status, m_page, u"customerStatusFilter"_s);
        status->setCurrentIndex(3);
        // QComboBox emits activated() only for a user's choice, not for setCurrentIndex(), so the
        // test emits it itself. The same holds for the page size box below.
        Q_EMIT status->activated(3);
        QCOMPARE(m_controller->statusFilter(), CustomerStatusFilter::archived);
        // Only K22 is archived. The next line checks that such a row offers just its details and a
        // restore.
        QCOMPARE(view()->model()->rowCount(), 1);
        QCOMPARE(menuEntries(0), (QStringList { u"Detay"_s, u"Geri yükle"_s }));
        status->setCurrentIndex(0);
        Q_EMIT status->activated(0);

        FIND_CHILD(QWidget, next, m_page, u"nextPageButton"_s);
        FIND_CHILD(QWidget, previous, m_page, u"previousPageButton"_s);
        QVERIFY(!previous->isEnabled());
        // Two steps of ten lead from 1–10 over 11–20 to the last page, which holds the remaining
        // two rows.
        QTest::mouseClick(next, Qt::LeftButton);
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(rangeText(), u"21–22 / 22 müşteri"_s);
        QVERIFY(!next->isEnabled());

        QHeaderView *header = view()->horizontalHeader();
        // Mouse events of a header go to its viewport. Ten pixels into the section keeps the click
        // off the edge, where it would grab the resize handle.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(0) + 10, header->height() / 2));
        QCOMPARE(m_controller->sortField(), CustomerSortField::code);
        QCOMPARE(header->sortIndicatorSection(), 0);
        // Pages count from zero, so this is still the third page: changing the sort keeps the
        // page.
        QCOMPARE(m_controller->page(), 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(0) + 10, header->height() / 2));
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        // Descending order runs from K21 to K00. The first two pages take 20 rows, K21 to K02, so
        // the third starts at K01.
        QCOMPARE(cell(0, 0), u"K01"_s);
        // "İŞLEMLER" sorts nothing, so the arrow stays where the controller sorts.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(6) + 10, header->height() / 2));
        QCOMPARE(header->sortIndicatorSection(), 0);
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);

        FIND_CHILD(QComboBox, sizes, m_page, u"pageSizeCombo"_s);
        sizes->setCurrentIndex(2);
        Q_EMIT sizes->activated(2);
        // A new page size goes back to the first page, and the chosen size is large enough to show
        // all 22 rows on it.
        QCOMPARE(m_controller->page(), 0);
        QCOMPARE(view()->model()->rowCount(), 22);
    }

    void loadingAndFailureReplaceTheTable()
    {
        FIND_CHILD(QWidget, spinner, m_page, u"customerListSpinner"_s);
        FIND_CHILD(QLabel, errorText, m_page, u"customerLoadErrorText"_s);
        FIND_CHILD(QPushButton, retry, m_page, u"customerRetryButton"_s);
        m_repository->loads.push_back({ demoList(), 60 });
        // The task is kept and not yet waited for, so the checks below see the page in the middle
        // of a load. runTask() then brings it to its end.
        auto running = m_controller->load();
        QVERIFY(spinner->isVisible());
        QVERIFY(!view()->isVisible());
        testing::runTask(std::move(running));
        QVERIFY(view()->isVisible());
        m_repository->loads.push_back({ {}, 0, std::make_exception_ptr(HttpFailure(503)) });
        testing::runTask(m_controller->load());
        QVERIFY(!view()->isVisible());
        QCOMPARE(errorText->text(), u"Müşteriler yüklenemedi: HttpException: HTTP 503"_s);
        // The 503 was queued for a single load, so the retry gets through and the table returns.
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_VERIFY(view()->isVisible());
    }

    void formRefusesInvalidInputThenCreates()
    {
        FIND_CHILD(QPushButton, newCustomer, m_page, u"newCustomerButton"_s);
        QTest::mouseClick(newCustomer, Qt::LeftButton);
        auto *dialog = openDialog<CustomerFormDialog>();
        QVERIFY(dialog);
        FIND_CHILD(QLineEdit, name, dialog, u"customerNameField"_s);
        FIND_CHILD(QLineEdit, phone, dialog, u"customerPhoneField"_s);
        FIND_CHILD(QPushButton, save, dialog, u"customerSaveButton"_s);
        // Blanks alone must count as no name.
        QTest::keyClicks(name, u"   "_s);
        QTest::keyClicks(phone, u"12345a"_s);
        QTest::mouseClick(save, Qt::LeftButton);
        const auto messages = [dialog] {
            QStringList texts;
            // Message labels can exist while hidden, so only visible ones count as shown to the
            // user.
            for (QLabel *l : dialog->findChildren<QLabel *>(u"fieldMessage"_s))
                if (l->isVisible())
                    texts << l->text();
            return texts;
        };
        QCOMPARE(messages(),
            (QStringList { u"Müşteri adı zorunludur."_s, u"Geçerli bir telefon girin."_s }));
        // Validation has to stop the save before it reaches the repository.
        QVERIFY(!m_repository->calls.contains(u"create"_s));

        name->clear();
        QTest::keyClicks(name, u"Yeni Firma"_s);
        phone->clear();
        // The outer blanks are typed on purpose: the created customer below must hold the number
        // without them.
        QTest::keyClicks(phone, u" 0532 555 12 34 "_s);
        // Becomes null when the dialog is destroyed, which makes it safe to poll after the raw
        // pointer has gone stale.
        const QPointer<CustomerFormDialog> guard(dialog);
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(!guard); // closed and gone once the save succeeded
        // customers() holds the whole list, archived included, so it grows from 23 to 24, with the
        // new one last.
        QTRY_COMPARE(m_controller->customers().size(), 24);
        const Customer created = m_controller->customers().last();
        QCOMPARE(created.name(), u"Yeni Firma"_s);
        QCOMPARE(created.phone(), u"0532 555 12 34"_s);
        QVERIFY(created.isActive());
    }

    // At the window's default size: the frame keeps within 820, a message under one field leaves
    // the field beside it where it was, and a failure's message bar stays inside the frame.
    void formLayoutAtTheDefaultSize()
    {
        m_navigator->resize(1280, 720);
        QTRY_COMPARE(m_navigator->height(), 720);
        FIND_CHILD(QPushButton, newCustomer, m_page, u"newCustomerButton"_s);
        QTest::mouseClick(newCustomer, Qt::LeftButton);
        auto *dialog = openDialog<CustomerFormDialog>();
        QVERIFY(dialog);
        QVERIFY(dialog->cardGeometry().width() <= 820);
        // 720 less a margin of 32 leaves at most 688 for the frame.
        QVERIFY(dialog->cardGeometry().height() <= 720 - 32);
        FIND_CHILD(QWidget, name, dialog, u"customerNameField"_s);
        FIND_CHILD(QWidget, type, dialog, u"customerTypeField"_s);
        FIND_CHILD(QWidget, alternative, dialog, u"customerAlternativePhoneField"_s);
        FIND_CHILD(QWidget, email, dialog, u"customerEmailField"_s);
        FIND_CHILD(QPushButton, save, dialog, u"customerSaveButton"_s);
        // Heights are taken in the dialog's coordinates, since y() is relative to a field's own
        // parent and could not be compared between fields.
        const auto top = [dialog](QWidget *w) { return w->mapTo(dialog, QPoint(0, 0)).y(); };
        QCOMPARE(top(type), top(name)); // two columns
        const int typeTop = top(type);

        // An incomplete address, so that a message appears under this field. The alternative phone
        // beside it must stay level with it.
        QTest::keyClicks(email, u"ornek@"_s);
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(top(alternative) == top(email));
        QCOMPARE(top(type), typeTop);
        QCOMPARE(top(name), typeTop);

        // Set only now: the first click was stopped by validation, while this one must reach the
        // repository and fail there.
        m_repository->writeFailure = std::make_exception_ptr(HttpFailure(500));
        QTest::keyClicks(name, u"Yeni Firma"_s);
        // An empty address passes validation, unlike the incomplete one, so the save can go ahead.
        qobject_cast<QLineEdit *>(email)->clear();
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(MessageBar::current());
        MessageBar *bar = MessageBar::current();
        // The bar must belong to the dialog's window and not to the main window behind it.
        QCOMPARE(bar->window(), dialog);
        QVERIFY(dialog->messageArea().contains(bar->geometry()));
        // A failed save leaves the form open, so the test closes it itself.
        dialog->reject();
    }

    void failedSaveKeepsTheFormOpen()
    {
        m_repository->writeFailure = std::make_exception_ptr(HttpFailure(500));
        choose(0, u"Düzenle"_s);
        auto *dialog = openDialog<CustomerFormDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), u"Müşteriyi düzenle"_s);
        FIND_CHILD(QPushButton, save, dialog, u"customerSaveButton"_s);
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(MessageBar::current());
        QCOMPARE(
            MessageBar::current()->text(), u"Müşteri kaydedilemedi: HttpException: HTTP 500"_s);
        QVERIFY(dialog->isVisible());
        // The saving state must end with the failure, or the form would stay locked.
        QVERIFY(!dialog->isSaving());
        dialog->reject();
    }

    void savingFormCannotCloseOrSaveTwice()
    {
        // Keeps the write pending long enough to try every way out of the form while it is saving.
        m_repository->writeDelayMs = 150;
        choose(0, u"Düzenle"_s);
        auto *dialog = openDialog<CustomerFormDialog>();
        QVERIFY(dialog);
        FIND_CHILD(QPushButton, save, dialog, u"customerSaveButton"_s);
        FIND_CHILD(QPushButton, cancel, dialog, u"customerCancelButton"_s);
        QWidget *close = dialog->closeButton();
        QVERIFY(close->isVisible());
        QCOMPARE(close->toolTip(), u"Kapat"_s);
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(save->text(), u"Kaydediliyor"_s);
        QVERIFY(!save->isEnabled() && !cancel->isEnabled() && !close->isEnabled());
        // Neither Escape nor a second click may have an effect. click() does nothing on a disabled
        // button.
        QTest::keyClick(dialog, Qt::Key_Escape);
        save->click();
        QVERIFY(dialog->isVisible());
        const QPointer<CustomerFormDialog> guard(dialog);
        QTRY_VERIFY(!guard);
        // The closed form is not proof enough: a repeated save would show up as a second update
        // call.
        QCOMPARE(m_repository->calls.filter(u"update"_s).size(), 1);
    }

    void closeButtonLeavesWithoutSaving()
    {
        choose(0, u"Düzenle"_s);
        auto *dialog = openDialog<CustomerFormDialog>();
        QVERIFY(dialog);
        const QPointer<CustomerFormDialog> guard(dialog);
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!guard);
        // The calls are read only after the dialog is gone, when a save started by closing would
        // have been recorded.
        QVERIFY(m_repository->calls.filter(u"update"_s).isEmpty());
    }

    // One row for each way a failure turns into text: the first of several validation messages, a
    // conflict's own text, or a general prefix followed by the failure's text.
    void formShowsEachKindOfSaveFailure_data()
    {
        QTest::addColumn<std::exception_ptr>("failure");
        QTest::addColumn<QString>("shown");
        QTest::newRow("validation: its first message") << std::make_exception_ptr(
            CustomerValidationException({ { u"phone"_s, u"Geçerli bir telefon numarası girin."_s },
                { u"email"_s, u"Geçerli bir e-posta adresi girin."_s } }))
                                                       << u"Geçerli bir telefon numarası girin."_s;
        QTest::newRow("code conflict: its own text")
            << std::make_exception_ptr(CustomerCodeConflictException(u"MUS-7"_s))
            << u"Müşteri kodu zaten kullanılıyor: MUS-7"_s;
        QTest::newRow("anything else: after the prefix")
            << std::make_exception_ptr(StateFailure(u"Şirket oturumu sona erdi."_s))
            << u"Müşteri kaydedilemedi: Bad state: Şirket oturumu sona erdi."_s;
    }
    void formShowsEachKindOfSaveFailure()
    {
        QFETCH(std::exception_ptr, failure);
        QFETCH(QString, shown);
        // Builds the form directly with a failing save callback, so the failure comes from the
        // data row and neither controller nor repository takes part in the save.
        auto *dialog = new CustomerFormDialog(
            m_controller->customers().first(), [failure](Customer) { return failWith(failure); },
            m_page);
        // open() returns at once, unlike exec(), which would block the test until the dialog
        // closes.
        dialog->open();
        FIND_CHILD(QPushButton, save, dialog, u"customerSaveButton"_s);
        FIND_CHILD(QLineEdit, name, dialog, u"customerNameField"_s);
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(MessageBar::current());
        QCOMPARE(MessageBar::current()->text(), shown);
        QVERIFY(dialog->isVisible());
        QCOMPARE(name->text(), m_controller->customers().first().name());
        // The form is still open after the failure and its parent is the page, so it is removed
        // here before the next data row.
        delete dialog;
    }

    void archiveFromRowMenuAsksFirst()
    {
        const QString id = view()->model()->index(0, 0).data().toString();
        choose(0, u"Arşivle"_s);
        auto *confirm = openDialog<OutsideClickDialog>();
        QVERIFY(confirm);
        QCOMPARE(confirm->objectName(), u"archiveConfirmDialog"_s);
        // The dialog goes once the question is answered, right before an archive would start.
        const QPointer<OutsideClickDialog> asked(confirm);
        confirm->reject();
        QTRY_VERIFY(!asked);
        QVERIFY(m_repository->calls.filter(u"archive"_s).isEmpty());

        choose(0, u"Arşivle"_s);
        confirm = openDialog<OutsideClickDialog>();
        QVERIFY(confirm);
        FIND_CHILD(QPushButton, archive, confirm, u"archiveConfirmButton"_s);
        QTest::mouseClick(archive, Qt::LeftButton);
        QTRY_COMPARE(m_repository->calls.filter(u"archive"_s).size(), 1);
        // The archived customer leaves the default list, so 22 becomes 21.
        QTRY_COMPARE(rangeText(), u"1–10 / 21 müşteri"_s);
    }

    void failedRowActionShowsMessage()
    {
        m_repository->writeFailure = std::make_exception_ptr(HttpFailure(409));
        // Row 1 is "Firma 01", which is active and so can be made passive. Row 0 is inactive.
        choose(1, u"Pasife al"_s);
        QTRY_VERIFY(MessageBar::current());
        QCOMPARE(MessageBar::current()->text(), u"İşlem tamamlanamadı: HttpException: HTTP 409"_s);
    }

    void detailPageFollowsTheControllerAndGoesBack()
    {
        // Sorted by name: row 0 is "Firma 00", inactive (every fifth one is).
        choose(0, u"Detay"_s);
        QTRY_COMPARE(m_navigator->depth(), 2);
        auto *detail = qobject_cast<CustomerDetailPage *>(m_navigator->top());
        QVERIFY(detail);
        QTRY_VERIFY(detail->isVisible());
        FIND_CHILD(QLabel, name, detail, u"customerDetailName"_s);
        FIND_CHILD(QLabel, contact, detail, u"generalValue_contactPerson"_s);
        FIND_CHILD(StateBadge, state, detail, u"customerStateBadge"_s);
        FIND_CHILD(QPushButton, back, detail, u"customerBackButton"_s);
        QCOMPARE(name->text(), u"Firma 00"_s);
        QCOMPARE(contact->text(), u"Belirtilmedi"_s);
        FIND_CHILD(QPushButton, workOrder, detail, u"customerWorkOrderButton"_s);
        // An inactive customer gets no work order button. It appears below once the customer is
        // made active.
        QVERIFY(!workOrder->isVisible());
        // Changes the customer through the controller, not through the page, to show that an open
        // detail page follows it.
        testing::runTask(m_controller->setActive(detail->customerId(), true));
        QVERIFY(workOrder->isVisible());
        QCOMPARE(state->text(), u"Aktif"_s);
        QTest::mouseClick(workOrder, Qt::LeftButton);
        QCOMPARE(m_workOrders, QStringList { u"c00"_s });
        FIND_CHILD(QTabWidget, tabs, detail, u"customerTabs"_s);
        QCOMPARE(tabs->count(), 8);
        tabs->setCurrentIndex(4);
        testing::runTask(m_controller->setActive(detail->customerId(), false));
        // Refreshing after a change must not throw the user back to the first tab.
        QCOMPARE(tabs->currentIndex(), 4);

        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(m_navigator->depth(), 1);
        QCOMPARE(m_navigator->top(), m_page);
    }

    // Server text holding markup shows as written, in the tooltip as on every label, and no
    // image it names is ever loaded.
    void serverTextStaysPlain()
    {
        const QString markup = u"<b>Kalın</b> & <img src=\"/tmp/tavrino-yok.png\"> Ltd."_s;
        m_repository->server[0] = makeCustomer({ .id = u"c00"_s,
            .code = u"<i>K00</i>"_s,
            .name = markup,
            .contact = u"<u>Ali</u>"_s });
        testing::runTask(m_controller->load());
        // The other codes start with "K", and "<" sorts before it, so the changed record comes to
        // row 0.
        m_controller->sortBy(CustomerSortField::code);
        QCOMPARE(cell(0, 1), markup);

        const QString tip = view()->model()->index(0, 1).data(Qt::ToolTipRole).toString();
        // Notes each resource the document asks for, so that a parsed image tag leaves its name in
        // the list.
        struct Document : QTextDocument {
            QStringList loaded;
            QVariant loadResource(int type, const QUrl &name) override
            {
                loaded << name.toString();
                return QTextDocument::loadResource(type, name);
            }
        } document;
        document.setHtml(tip);
        // Getting the markup back as plain text means the tooltip carries it escaped. The layout
        // forced below is the step at which an image would be requested.
        QCOMPARE(document.toPlainText(), markup);
        (void)document.documentLayout()->documentSize();
        QCOMPARE(document.loaded, QStringList());

        choose(0, u"Detay"_s);
        QTRY_COMPARE(m_navigator->depth(), 2);
        QTRY_VERIFY(m_navigator->top()->isVisible());
        for (QWidget *root : { static_cast<QWidget *>(m_page), m_navigator->top() }) {
            for (const QLabel *label : root->findChildren<QLabel *>()) {
                // QLabel guesses the format by default and would render such text as rich text, so
                // a label showing "<" must be set to plain text.
                if (label->text().contains(u'<'))
                    QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName()));
            }
        }
        FIND_CHILD(QLabel, detailName, m_navigator->top(), u"customerDetailName"_s);
        QCOMPARE(detailName->text(), markup);
    }

    void detailPageOfAnUnknownCustomer()
    {
        auto *detail = new CustomerDetailPage(m_controller.get(), u"nobody"_s, {});
        // Pushed directly, as no row menu leads to an id that is not in the list.
        m_navigator->push(detail);
        FIND_CHILD(QLabel, notFound, detail, u"customerNotFound"_s);
        FIND_CHILD(QWidget, spinner, detail, u"customerDetailSpinner"_s);
        QVERIFY(notFound->isVisible());
        m_repository->loads.push_back({ demoList(), 40 });
        auto running = m_controller->load();
        QVERIFY(spinner->isVisible());
        // While a load is running the customer may still turn up, so the spinner takes the place
        // of the "not found" text until the load ends.
        QVERIFY(!notFound->isVisible());
        testing::runTask(std::move(running));
        QVERIFY(notFound->isVisible());
    }

    // The page beside the shell's 260-wide sidebar at every window width of the wide layout: it
    // never scrolls sideways, and the cards re-arrange each time the width changes.
    void pageNeverScrollsSideways()
    {
        QWidget window;
        CustomersPage *page = pageBesideSidebar(window, QSize(1400, 720));
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        FIND_CHILD(QScrollArea, scroll, page, u"customersScroll"_s);
        auto *cards = page->findChild<CustomerSummaryCards *>();
        FIND_CHILD(QWidget, newButton, page, u"newCustomerButton"_s);
        const QStringList names { u"summaryTotal"_s, u"summaryActive"_s, u"summaryCorporate"_s,
            u"summaryIndividual"_s };

        // Re-arranging the cards can post further layout requests, so one pass may not be enough.
        // Three rounds let the sizes come to rest before they are measured.
        const auto settle = [] {
            for (int i = 0; i < 3; ++i) {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                QCoreApplication::processEvents();
            }
        };
        QList<int> widths;
        for (int width = 900; width <= 1400; width += 20)
            widths << width;
        // Narrowing after a wide start, then widening again.
        widths << 1400 << 1150 << 1000 << 1400 << 1130;
        for (int width : std::as_const(widths)) {
            window.resize(width, 720);
            settle();
            const QString at = u" at %1"_s.arg(width);
            QVERIFY2(scroll->horizontalScrollBar()->maximum() == 0, qPrintable(u"scrolls"_s + at));
            const QRect viewport = scroll->viewport()->rect();
            // Positions are mapped into the scroll viewport, so contains() tells whether the
            // widget is cut off at the present width.
            const QRect button(
                newButton->mapTo(scroll->viewport(), QPoint(0, 0)), newButton->size());
            QVERIFY2(viewport.contains(button), qPrintable(u"button cut"_s + at));

            QList<QRect> placed;
            for (const QString &name : names) {
                FIND_CHILD(QWidget, card, page, name);
                const QRect rect(card->mapTo(scroll->viewport(), QPoint(0, 0)), card->size());
                QVERIFY2(viewport.contains(rect), qPrintable(name + u" outside"_s + at));
                QVERIFY2(card->width() >= 210 && card->width() <= 400, qPrintable(name + at));
                for (const QRect &other : std::as_const(placed))
                    QVERIFY2(!other.intersects(rect), qPrintable(name + u" overlaps"_s + at));
                placed << rect;
            }
            const int columns = cards->columns();
            QVERIFY2(columns == 2 || columns == 4, qPrintable(QString::number(columns) + at));
            // Four whenever the window allows four and they fit; the first row holds them all.
            const int inner = scroll->viewport()->width() - 48;
            // Four cards of at least 210 and three gaps of 16 need 840 + 48 = 888. With the page
            // filling the viewport, a window of 1180 leaves 1180 - 260 - 48 = 872 and gets two
            // columns, while 1200 leaves 892 and gets four.
            const bool four = width >= 1120 && 4 * 210 + 3 * 16 <= inner;
            QCOMPARE(columns, four ? 4 : 2);
            QCOMPARE(placed[1].top(), placed[0].top());
            // The third card shares the first row only with four columns. With two it starts the
            // second row.
            QCOMPARE(placed[2].top() == placed[0].top(), four);
        }
    }

    // At the window's default size the table fits its card, its titles start where their cells'
    // text does, and the sort arrow stands clear of the title it marks.
    void tableFitsItsCardAtTheDefaultSize()
    {
        // Puts the sort arrow into the code column, which is the one measured below.
        m_controller->sortBy(CustomerSortField::code);
        QWidget window;
        CustomersPage *page = pageBesideSidebar(window, QSize(1280, 720));
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        FIND_CHILD(QTableView, table, page, u"customerTableView"_s);
        QHeaderView *header = table->horizontalHeader();
        FIND_CHILD(QWidget, card, page, u"customerListCard"_s);
        QTRY_VERIFY(card->rect().contains(QRect(table->mapTo(card, QPoint(0, 0)), table->size())));
        QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
        QVERIFY(header->length() <= table->viewport()->width());

        // Title, arrow and cell text are painted, not child widgets, so their positions can only
        // be read from the pixels of a grab.
        const QImage image = table->grab().toImage();
        // Teal has green and blue well above red. For example 0, 128, 128 passes with a lead of
        // 128, while an even grey such as 100, 100, 100 fails.
        const auto isTeal
            = [](QRgb p) { return qGreen(p) > qRed(p) + 50 && qBlue(p) > qRed(p) + 30; };
        const auto isInk = [](QRgb p) { return qGray(p) < 200; };
        // Columns of pixels that hold ink, within [from, to) and rows [top, bottom).
        const auto inkColumns = [&](int from, int to, int top, int bottom, auto test) {
            QList<int> xs;
            for (int x = from; x < to; ++x) {
                for (int y = top; y < bottom; ++y) {
                    if (test(image.pixel(x, y))) {
                        xs << x;
                        // One match is enough, so each x is listed once and in rising order.
                        // first() and last() are then the left and right edges of what was found.
                        break;
                    }
                }
            }
            return xs;
        };
        const int codeStart = header->sectionViewportPosition(CustomerTableModel::Code);
        const int codeEnd = codeStart + header->sectionSize(CustomerTableModel::Code);
        // The arrow is found by its teal colour. The two lowest pixel rows of the header are left
        // out of the search.
        const QList<int> arrow = inkColumns(codeStart, codeEnd, 0, header->height() - 2, isTeal);
        // Teal is dark enough to count as ink too, so it is excluded here to leave the title
        // alone.
        const QList<int> title = inkColumns(codeStart, codeEnd, 0, header->height() - 2,
            [&](QRgb p) { return isInk(p) && !isTeal(p); });
        QVERIFY(!arrow.isEmpty() && !title.isEmpty());
        // At least two clear pixel columns must lie between them: a title ending at x 60 needs the
        // arrow to start at 63 or later.
        QVERIFY2(title.last() + 2 < arrow.first(), "the arrow covers the title");
        const int rowTop = header->height();
        // The codes in the cells are drawn in teal, so the same test finds their left edge in the
        // first row.
        const QList<int> code
            = inkColumns(codeStart, codeEnd, rowTop, rowTop + table->rowHeight(0), isTeal);
        QVERIFY(!code.isEmpty());
        QVERIFY2(std::abs(code.first() - title.first()) <= 2, "title and cells start apart");
    }

    void narrowPageShowsCards()
    {
        FIND_CHILD(QWidget, cardList, m_page, u"customerCards"_s);
        FIND_CHILD(QWidget, total, m_page, u"summaryTotal"_s);
        // Narrow enough for the page to switch from the table to its card list.
        m_navigator->resize(600, 900);
        QTRY_VERIFY(cardList->isVisible());
        const auto cards = m_page->findChildren<QWidget *>(u"customerCard"_s);
        QVERIFY(cards.size() >= 10);
        // The cards follow the same order as the table, by name, so the first is "Firma 00".
        QCOMPARE(cards.first()->findChild<QLabel *>(u"customerCardName"_s)->text(), u"Firma 00"_s);
        // One summary card per row, as wide as a card may be.
        QTRY_COMPARE(total->width(), 400);
    }
};

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestCustomersPage)
#include "tst_customers_page.moc"
