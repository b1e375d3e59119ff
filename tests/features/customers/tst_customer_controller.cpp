/*
 * Puts CustomerController on top of a fake repository and checks what a customer list shows and
 * keeps: search, filters, sorting, paging, validation, and the outcome of loads and writes that
 * fail or overlap. Most tests load a list through loaded(), change one setting or run one write,
 * and compare ids, page and summary. The controller and the test share the repository, so answers
 * and faults can be set after the controller exists. For tests that change stored records,
 * `server` has to be filled separately, as loaded() fills the controller only.
 */
#include "customer_fixtures.h"
#include "features/customers/application/customer_controller.h"
#include "support/coro_test.h"
#include "support/record_ids.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;
using testing::CustomerSample;
using testing::idsOf;
using testing::makeCustomer;

// Lets a prepared exception be a column of the write failure table.
Q_DECLARE_METATYPE(std::exception_ptr)

namespace {

// Distinct in every sortable column, so each column has one right order.
QList<Customer> sortable()
{
    // The values are picked so that orders differ by rule. By character codes MUS-10 comes before
    // MUS-2 and lower-case mus-1 comes last, and the phones begin with "(", "+" and "0", which
    // sort in that order.
    return {
        makeCustomer({ .id = u"a"_s,
            .code = u"MUS-2"_s,
            .name = u"Ömer Usta"_s,
            .type = CustomerType::corporate,
            .active = true,
            .contact = u"Zehra"_s,
            .phone = u"0532"_s }),
        makeCustomer({ .id = u"b"_s,
            .code = u"mus-1"_s,
            .name = u"Işık Ltd"_s,
            .type = CustomerType::individual,
            .active = false,
            .contact = u"Çetin"_s,
            .phone = u"+90"_s }),
        makeCustomer({ .id = u"c"_s,
            .code = u"MUS-10"_s,
            .name = u"Çağ Koleji"_s,
            .type = CustomerType::residentialSite,
            .active = true,
            .contact = u"Ali"_s,
            .phone = u"0212"_s }),
        makeCustomer({ .id = u"d"_s,
            .code = u"MUS-3"_s,
            .name = u"İnci Market"_s,
            .type = CustomerType::other,
            .active = true,
            .contact = u"Cem"_s,
            .phone = u"(0216)"_s }),
    };
}

QList<Customer> numbered(int count)
{
    QList<Customer> list;
    for (int i = 0; i < count; ++i) {
        // Padding to three digits makes the text order equal the number order up to 1000 records:
        // 7 becomes n007, K007 and "Müşteri 007".
        const QString n = QString::number(i).rightJustified(3, u'0');
        list << makeCustomer({ .id = u"n"_s + n, .code = u"K"_s + n, .name = u"Müşteri "_s + n });
    }
    return list;
}

} // namespace

class TestCustomerController : public QObject {
    Q_OBJECT

private:
    // Shared with the controller, so a test can queue loads and set failures on it at any time.
    std::shared_ptr<testing::FakeCustomerRepository> m_repository;
    std::unique_ptr<CustomerController> m_controller;

    // Queues one answer and runs the load to its end. It works again on a filled controller, which
    // is how the reload tests use it.
    CustomerController &loaded(QList<Customer> customers)
    {
        m_repository->loads.push_back({ customers });
        testing::runTask(m_controller->load());
        return *m_controller;
    }

private Q_SLOTS:
    void init()
    {
        m_repository = std::make_shared<testing::FakeCustomerRepository>();
        m_controller = std::make_unique<CustomerController>(m_repository);
    }
    void cleanup()
    {
        // The controller goes first and gives up its share of the repository before the test does.
        m_controller.reset();
        m_repository.reset();
    }

    void searchFoldsTurkishAndLooksAtFiveFields_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("upper-case ASCII finds Işık") << u"ISIK"_s << QStringList { u"b"_s };
        QTest::newRow("dotted capital I") << u"İNCİ"_s << QStringList { u"d"_s };
        QTest::newRow("trimmed") << u"  çağ "_s << QStringList { u"c"_s };
        // A query of blanks counts as no query, and the ids then show the default order, which is
        // by name.
        QTest::newRow("blanks only shows all")
            << u"   "_s << QStringList { u"c"_s, u"d"_s, u"b"_s, u"a"_s };
        // Matches inside the code and without regard to case, so MUS-10 is found as well. The hits
        // stay in name order: Çağ before Işık.
        QTest::newRow("code") << u"mus-1"_s << QStringList { u"c"_s, u"b"_s };
        QTest::newRow("phone") << u"(0216"_s << QStringList { u"d"_s };
        QTest::newRow("alternative phone") << u"0850"_s << QStringList { u"a"_s };
        QTest::newRow("contact") << u"cetin"_s << QStringList { u"b"_s };
        // Would match if the name "Ömer Usta" and the code "MUS-2" were searched as one joined
        // text.
        QTest::newRow("no field joins another") << u"ustamus"_s << QStringList();
        QTest::newRow("e-mail is not searched") << u"posta"_s << QStringList();
    }
    void searchFoldsTurkishAndLooksAtFiveFields()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, ids);
        QList<Customer> list = sortable();
        // Only record "a" gets these two values, so 0850 can be found through the alternative
        // phone alone, and "posta" would be found only if the e-mail were searched.
        list[0] = list[0].copyWith({ .alternativePhone = u"0850 111"_s, .email = u"posta@x.tr"_s });
        loaded(list);
        m_controller->setPage(0);
        m_controller->setSearchQuery(query);
        // The query is kept as typed; trimming and folding affect the comparison only.
        QCOMPARE(m_controller->searchQuery(), query);
        QCOMPARE(idsOf(m_controller->filteredCustomers()), ids);
    }

    void filtersByTypeAndState_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("type"); // -1: every type
        QTest::addColumn<QStringList>("ids");
        // "All" means all that are not archived; archived records appear under their own filter.
        QTest::newRow("all hides archived")
            << int(CustomerStatusFilter::all) << -1 << QStringList { u"on"_s, u"off"_s };
        QTest::newRow("active") << int(CustomerStatusFilter::active) << -1
                                << QStringList { u"on"_s };
        QTest::newRow("inactive") << int(CustomerStatusFilter::inactive) << -1
                                  << QStringList { u"off"_s };
        // The archive filter ignores the active state, so both archived records show.
        QTest::newRow("archived, active or not") << int(CustomerStatusFilter::archived) << -1
                                                 << QStringList { u"gone-on"_s, u"gone-off"_s };
        QTest::newRow("type") << int(CustomerStatusFilter::all) << int(CustomerType::corporate)
                              << QStringList { u"off"_s };
    }
    void filtersByTypeAndState()
    {
        QFETCH(int, status);
        QFETCH(int, type);
        QFETCH(QStringList, ids);
        // The four records are the four combinations of active and archived, so a filter that
        // mixes up the two states returns a wrong id.
        loaded({ makeCustomer({ .id = u"on"_s, .code = u"1"_s, .name = u"A"_s }),
            makeCustomer({ .id = u"off"_s,
                .code = u"2"_s,
                .name = u"B"_s,
                .type = CustomerType::corporate,
                .active = false }),
            makeCustomer({ .id = u"gone-on"_s, .code = u"3"_s, .name = u"C"_s, .archived = true }),
            makeCustomer({ .id = u"gone-off"_s,
                .code = u"4"_s,
                .name = u"D"_s,
                .active = false,
                .archived = true }) });
        m_controller->setStatusFilter(CustomerStatusFilter(status));
        m_controller->setTypeFilter(
            type < 0 ? std::nullopt : std::optional<CustomerType>(CustomerType(type)));
        QCOMPARE(idsOf(m_controller->filteredCustomers()), ids);
        const CustomerSummary summary = m_controller->summary();
        // The same numbers in every row: the summary covers the whole list without its archived
        // records, whatever the filters show.
        QCOMPARE(summary, (CustomerSummary { 2, 1, 1, 1 }));
    }

    void sortsEachColumnAndFlipsOnSecondChoice_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QStringList>("ascending");
        // Plain character codes put upper case before lower case, hence mus-1 at the end.
        QTest::newRow("code by character codes")
            << int(CustomerSortField::code) << QStringList { u"c"_s, u"a"_s, u"d"_s, u"b"_s };
        // By character codes Işık would come first and İnci last; the Turkish comparison puts them
        // between Çağ and Ömer.
        QTest::newRow("name Turkish")
            << int(CustomerSortField::name) << QStringList { u"c"_s, u"d"_s, u"b"_s, u"a"_s };
        QTest::newRow("type by label")
            << int(CustomerSortField::type) << QStringList { u"b"_s, u"d"_s, u"a"_s, u"c"_s };
        // Çetin stands between Cem and Zehra; by character codes it would come after Zehra.
        QTest::newRow("contact Turkish")
            << int(CustomerSortField::contact) << QStringList { u"c"_s, u"d"_s, u"b"_s, u"a"_s };
        QTest::newRow("phone by character codes")
            << int(CustomerSortField::phone) << QStringList { u"d"_s, u"b"_s, u"c"_s, u"a"_s };
    }
    void sortsEachColumnAndFlipsOnSecondChoice()
    {
        QFETCH(int, field);
        QFETCH(QStringList, ascending);
        loaded(sortable());
        const auto sortField = CustomerSortField(field);
        // The list starts out sorted by name, so choosing the name at once would flip it to
        // descending and the ascending check would fail.
        if (sortField == CustomerSortField::name)
            m_controller->sortBy(CustomerSortField::code); // leave the default first
        m_controller->sortBy(sortField);
        QCOMPARE(m_controller->sortField(), sortField);
        QVERIFY(m_controller->sortAscending());
        QCOMPARE(idsOf(m_controller->filteredCustomers()), ascending);
        m_controller->sortBy(sortField);
        QVERIFY(!m_controller->sortAscending());
        // No two records share a sort value, so descending is the exact reverse and ties need no
        // rule.
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        QCOMPARE(idsOf(m_controller->filteredCustomers()), descending);
    }

    // The sort orders and the summary are kept across single-record changes, not built again:
    // after an update, a deactivation, an archive and a create they are what a fresh load of the
    // same list gives, in every column and direction.
    void changesKeepEveryOrderAndTheSummaryRight()
    {
        loaded(sortable());
        // The fake changes and returns the record it finds here; without this it would answer a
        // placeholder instead of "b" or "d".
        m_repository->server = sortable();
        // Goes through the six columns twice each. The second sortBy() for a field flips its
        // direction, so the result holds twelve lists.
        const auto showEveryOrder = [](CustomerController &controller) {
            QList<QStringList> shown;
            for (int field = 0; field < 6; ++field) {
                for (int pass = 0; pass < 2; ++pass) {
                    controller.sortBy(CustomerSortField(field));
                    shown << idsOf(controller.filteredCustomers());
                }
            }
            return shown;
        };
        // The result is dropped on purpose: the call makes the controller produce each order
        // before the changes, so an order that is not brought up to date afterwards shows in the
        // last comparison.
        showEveryOrder(*m_controller);
        QCOMPARE(m_controller->summary(), (CustomerSummary { 4, 3, 1, 1 }));

        // Differs from the loaded "c" in code, name, type, state, contact and phone, so the record
        // may have to move in any column.
        const Customer edited = makeCustomer({ .id = u"c"_s,
            .code = u"MUS-0"_s,
            .name = u"Zümrüt"_s,
            .type = CustomerType::corporate,
            .active = false,
            .contact = u"Şeyma"_s,
            .phone = u"9999 999"_s });
        testing::runTask(m_controller->updateCustomer(edited));
        testing::runTask(m_controller->setActive(u"b"_s, true));
        testing::runTask(m_controller->archive(u"d"_s));
        testing::runTask(m_controller->createCustomer(
            makeCustomer({ .name = u"Ayla"_s, .contact = u"Can"_s, .phone = u"1111 111"_s })));

        // A second controller loads the resulting list from scratch and serves as the reference.
        auto repository = std::make_shared<testing::FakeCustomerRepository>();
        repository->loads.push_back({ m_controller->customers() });
        CustomerController fresh(repository);
        testing::runTask(fresh.load());
        QCOMPARE(m_controller->summary(), fresh.summary());
        // Archiving "d" and creating one leaves four: a, b, c and the new one. Three are active,
        // as "c" was switched off and "b" on; two are corporate (a, c) and two individual (b and
        // the new one).
        QCOMPARE(m_controller->summary(), (CustomerSummary { 4, 3, 2, 2 }));
        QCOMPARE(showEveryOrder(*m_controller), showEveryOrder(fresh));
    }

    void stateSortPutsInactiveFirstAndKeepsThePage()
    {
        QList<Customer> list = numbered(25);
        // Placed in the middle and named Z, so neither the load order nor the name order brings it
        // to the front.
        list[17]
            = makeCustomer({ .id = u"idle"_s, .code = u"Z"_s, .name = u"Z"_s, .active = false });
        loaded(list);
        QCOMPARE(idsOf(m_controller->filteredCustomers()).first(), u"n000"_s);
        // The last of three pages for 25 records. Sorting keeps the page, whereas a filter, a
        // search or a new size goes back to the first.
        m_controller->setPage(2);
        m_controller->sortBy(CustomerSortField::status);
        QCOMPARE(m_controller->page(), 2);
        QCOMPARE(m_controller->filteredCustomers().first().id(), u"idle"_s);
        m_controller->sortBy(CustomerSortField::status);
        QCOMPARE(m_controller->filteredCustomers().last().id(), u"idle"_s);
    }

    void pageCountAndPageClamp_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("lastPageRows");
        // An empty list still has one page, so page 0 exists in every case.
        QTest::newRow("empty") << 0 << 10 << 1 << 0;
        QTest::newRow("20 of 10") << 20 << 10 << 2 << 10;
        // The count is rounded up: 21 records at 10 a page give 3 pages, the last with a single
        // row.
        QTest::newRow("21 of 10") << 21 << 10 << 3 << 1;
        QTest::newRow("21 of 20") << 21 << 20 << 2 << 1;
        QTest::newRow("21 of 50") << 21 << 50 << 1 << 21;
    }
    void pageCountAndPageClamp()
    {
        QFETCH(int, count);
        QFETCH(int, pageSize);
        QFETCH(int, pages);
        QFETCH(int, lastPageRows);
        loaded(numbered(count));
        QVERIFY(m_controller->setPageSize(pageSize));
        QCOMPARE(m_controller->pageCount(), pages);
        // For 21 records at 10 a page this asks for page 6 and gets 2, the last index.
        m_controller->setPage(pages + 3);
        QCOMPARE(m_controller->page(), pages - 1);
        QCOMPARE(m_controller->currentPageCustomers().size(), lastPageRows);
        m_controller->setPage(-1);
        QCOMPARE(m_controller->page(), 0);
    }

    void returnsToFirstPageOnFilterSearchAndSize()
    {
        // Sixty records that match every change below: all are active, individual and named
        // "Müşteri". Page 2 still exists after each change, even with 20 a page, so page 0 must
        // come from a reset and not from the clamp.
        loaded(numbered(60));
        const auto check = [this](auto change) {
            m_controller->setPage(2);
            QCOMPARE(m_controller->page(), 2);
            change();
            QCOMPARE(m_controller->page(), 0);
        };
        check([this] { m_controller->setSearchQuery(u"müş"_s); });
        check([this] { m_controller->setStatusFilter(CustomerStatusFilter::active); });
        check([this] { m_controller->setTypeFilter(CustomerType::individual); });
        check([this] { QVERIFY(m_controller->setPageSize(20)); });
    }

    void refusesPageSizesNotOffered_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("0") << 0;
        QTest::newRow("-10") << -10;
        QTest::newRow("7") << 7;
        QTest::newRow("100") << 100;
    }
    void refusesPageSizesNotOffered()
    {
        QFETCH(int, size);
        loaded(numbered(30));
        m_controller->setPage(1);
        // Created after setPage(), so the page change is not counted and a refused size must leave
        // the count at zero.
        QSignalSpy spy(m_controller.get(), &CustomerController::changed);
        QVERIFY(!m_controller->setPageSize(size));
        QCOMPARE(m_controller->pageSize(), 10);
        QCOMPARE(m_controller->page(), 1);
        QCOMPARE(spy.count(), 0);
    }

    void archivingTheOnlyRowOfTheLastPageStepsBack()
    {
        // Three pages, with n020 alone on the last. Once archived it falls out of the default
        // filter, 20 records remain, and page 2 is held to 1.
        loaded(numbered(21));
        m_repository->server = numbered(21);
        m_controller->setPage(2);
        testing::runTask(m_controller->archive(u"n020"_s));
        QCOMPARE(m_controller->page(), 1);
        QCOMPARE(m_controller->currentPageCustomers().size(), 10);
        // The record is hidden, not removed: it can still be looked up by id.
        QVERIFY(m_controller->customerById(u"n020"_s)->isArchived());
    }

    void reloadWithFewerRecordsHoldsThePage()
    {
        loaded(numbered(45));
        // Page 4 is the last of five for 45 records. Twelve records leave two pages, so the page
        // is held to 1, which has two rows.
        m_controller->setPage(4);
        loaded(numbered(12));
        QCOMPARE(m_controller->page(), 1);
        QCOMPARE(m_controller->currentPageCustomers().size(), 2);
    }

    void answerForUnknownRecordChangesNothing()
    {
        loaded(numbered(3));
        QSignalSpy spy(m_controller.get(), &CustomerController::changed);
        // `server` is empty here, so the fake answers a record with an id the controller doesn't
        // hold. It must be neither added nor announced.
        testing::runTask(m_controller->restore(u"elsewhere"_s));
        QCOMPARE(spy.count(), 0);
        QCOMPARE(idsOf(m_controller->customers()), idsOf(numbered(3)));
    }

    void validatesFieldsInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("alternativePhone");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QStringList>("errors"); // "key: message"
        const QString badPhone = u"Geçerli bir telefon numarası girin."_s;
        // Twelve digits; the plus sign at the start, brackets, blanks and hyphens are accepted as
        // formatting.
        QTest::newRow("valid, formatted phone")
            << u"A"_s << u"+90 (212) 555-12-34"_s << QString() << QString() << QStringList();
        QTest::newRow("valid, 7 digits with dots")
            << u"A"_s << u"555.12.34"_s << QString() << u"a.b@c.co"_s << QStringList();
        QTest::newRow("phone trimmed before the check")
            << u"A"_s << u" 0532 555 12 34 "_s << QString() << QString() << QStringList();
        QTest::newRow("name of blanks") << u"   "_s << QString() << QString() << QString()
                                        << QStringList { u"name: Müşteri adı zorunludur."_s };
        // Five digits are too few and the sixteen of the next row too many, while seven pass
        // above.
        QTest::newRow("5 digits") << u"A"_s << u"12345"_s << QString() << QString()
                                  << QStringList { u"phone: "_s + badPhone };
        QTest::newRow("16 digits") << u"A"_s << u"1234567890123456"_s << QString() << QString()
                                   << QStringList { u"phone: "_s + badPhone };
        QTest::newRow("letters") << u"A"_s << QString() << u"0532 ABC 1234"_s << QString()
                                 << QStringList { u"alternativePhone: "_s + badPhone };
        QTest::newRow("plus inside") << u"A"_s << u"0532+5551234"_s << QString() << QString()
                                     << QStringList { u"phone: "_s + badPhone };
        // A line break between the digits passes just as a blank does.
        QTest::newRow("line break inside")
            << u"A"_s << u"0532 555\n1234"_s << QString() << QString() << QStringList();
        // All faults are reported together, in the order name, phone, alternative phone, e-mail,
        // and not just the first one.
        QTest::newRow("all four in order")
            << QString() << u"12"_s << u"x"_s << u"a@b"_s
            << QStringList { u"name: Müşteri adı zorunludur."_s, u"phone: "_s + badPhone,
                   u"alternativePhone: "_s + badPhone,
                   u"email: Geçerli bir e-posta adresi girin."_s };
        QTest::newRow("e-mail with a blank")
            << u"A"_s << QString() << QString() << u"a b@c.de"_s
            << QStringList { u"email: Geçerli bir e-posta adresi girin."_s };
    }
    void validatesFieldsInOrder()
    {
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, alternativePhone);
        QFETCH(QString, email);
        QFETCH(QStringList, errors);
        // The empty id and code raise no error on a create.
        const Customer customer = makeCustomer({ .id = QString(),
            .code = QString(),
            .name = name,
            .phone = phone,
            .alternativePhone = alternativePhone,
            .email = email });
        QStringList found;
        try {
            testing::runTask(m_controller->createCustomer(customer));
        } catch (const CustomerValidationException &e) {
            // Walks the errors in the order the exception holds them, which the comparison with
            // the row depends on.
            for (const auto &[key, message] : e.errors())
                found << key + u": "_s + message;
        }
        QCOMPARE(found, errors);
        // An invalid record must not reach the repository, and a valid one must.
        QCOMPARE(m_repository->calls.contains(u"create"_s), errors.isEmpty());
    }

    void createTrimsAppendsAndReturnsToFirstPage()
    {
        loaded(numbered(25));
        m_controller->setPage(2);
        const Customer sent
            = makeCustomer({ .name = u"  Yeni Müşteri "_s, .phone = u" 0532 555 1234"_s });
        const Customer created = testing::runTask(m_controller->createCustomer(sent));
        QCOMPARE(created.name(), u"Yeni Müşteri"_s);
        QCOMPARE(created.phone(), u"0532 555 1234"_s);
        // customers() keeps the order of arrival with the new record at its end, whatever the sort
        // order shows.
        QCOMPARE(m_controller->customers().last().id(), created.id());
        QCOMPARE(m_controller->page(), 0);
    }

    void updateRefusesAnotherCustomersCode()
    {
        loaded(numbered(3));
        const Customer edited = numbered(3)[0];
        // Gives n000 the code of n001 and is otherwise the same customer, so the code is the only
        // cause for a refusal.
        const Customer clash(edited.id(), u"K001"_s, edited.customerType(), edited.name(), {}, {},
            {}, {}, {}, {}, {}, {}, true, edited.createdAt(), edited.updatedAt(), std::nullopt);
        QCOMPARE(testing::failureOf(m_controller->updateCustomer(clash)),
            u"Müşteri kodu zaten kullanılıyor: K001"_s);
        // The clash is found in the loaded list, before the repository is asked.
        QVERIFY(m_repository->calls.filter(u"update"_s).isEmpty());
        // Its own code is no conflict.
        const Customer renamed = edited.copyWith({ .name = u" Yeni "_s });
        QCOMPARE(testing::runTask(m_controller->updateCustomer(renamed)).name(), u"Yeni"_s);
        QCOMPARE(m_controller->customers().first().name(), u"Yeni"_s);
    }

    void writeFailurePassesOnAndKeepsTheList()
    {
        loaded(numbered(3));
        m_repository->server = numbered(3);
        m_repository->writeFailure = std::make_exception_ptr(HttpFailure(500));
        QCOMPARE(testing::failureOf(m_controller->setActive(u"n001"_s, false)),
            u"HttpException: HTTP 500"_s);
        QVERIFY(m_controller->customerById(u"n001"_s)->isActive());
        // The failure set above served for one write, so the same call now goes through.
        testing::runTask(m_controller->setActive(u"n001"_s, false));
        QVERIFY(!m_controller->customerById(u"n001"_s)->isActive());
    }

    // A write that may have reached the server reads the list again before it fails, and says
    // the outcome is unknown; one known to come before the server acted passes on as it is.
    void writeWhoseOutcomeIsUnknownReloadsFirst_data()
    {
        QTest::addColumn<std::exception_ptr>("failure");
        QTest::addColumn<bool>("unknown");
        // The true rows are failures after which the server may have acted: the request was
        // already written, no answer came in time, the answer can't be read, or the company
        // changed meanwhile.
        QTest::newRow("closed after writing")
            << std::make_exception_ptr(ConnectionFailure(u"kapandı"_s, true)) << true;
        QTest::newRow("time-out") << std::make_exception_ptr(TimeoutFailure(u"süre"_s)) << true;
        QTest::newRow("undecodable answer")
            << std::make_exception_ptr(FormatFailure(u"bozuk"_s)) << true;
        // This row and "session ended" are both a StateFailure and differ in their text alone, yet
        // only this one leaves the outcome open.
        QTest::newRow("company session changed")
            << std::make_exception_ptr(StateFailure(u"Şirket oturumu değişti."_s)) << true;
        QTest::newRow("refused") << std::make_exception_ptr(ConnectionFailure(u"red"_s)) << false;
        QTest::newRow("error status") << std::make_exception_ptr(HttpFailure(400)) << false;
        QTest::newRow("session ended")
            << std::make_exception_ptr(StateFailure(u"Şirket oturumu sona erdi."_s)) << false;
    }
    void writeWhoseOutcomeIsUnknownReloadsFirst()
    {
        QFETCH(std::exception_ptr, failure);
        QFETCH(bool, unknown);
        loaded(numbered(3));
        // The server did carry the change out; only its answer was lost.
        QList<Customer> onServer = numbered(3);
        // The server's copy is inactive while the loaded one is active, so n001 tells whether the
        // list was read again.
        onServer[1] = makeCustomer({ .id = u"n001"_s, .code = u"K001"_s, .active = false });
        m_repository->server = onServer;
        m_repository->writeFailure = failure;
        // Removes the getAll of the first load, so the list starts with the write under test.
        m_repository->calls.clear();
        // Starts as true so that the check below also fails if nothing is raised.
        bool loadingWhenRaised = true;
        QString text;
        try {
            testing::runTask(m_controller->setActive(u"n001"_s, false));
        } catch (const Failure &raised) {
            text = raised.text();
            // Read inside the handler: the reload must be finished by the time the caller sees the
            // failure, not merely started.
            loadingWhenRaised = m_controller->isLoading();
        }
        QVERIFY(!loadingWhenRaised);
        if (unknown) {
            QVERIFY2(text.startsWith(u"İşlemin sonucu bilinmiyor: "_s), qPrintable(text));
            // The first failure's text stays readable in brackets at the end of the new message.
            QVERIFY(text.endsWith(u"("_s + failureText(failure) + u')'));
            QCOMPARE(m_repository->calls, (QList<QString> { u"active n001"_s, u"getAll"_s }));
            QVERIFY(!m_controller->customerById(u"n001"_s)->isActive());
        } else {
            QCOMPARE(text, failureText(failure));
            // No reload after a failure with a known outcome, so the list keeps its active copy
            // although `server` differs.
            QCOMPARE(m_repository->calls, QList<QString> { u"active n001"_s });
            QVERIFY(m_controller->customerById(u"n001"_s)->isActive());
        }
    }

    // The load's pages may have been read before a write that ended while it ran: the written
    // record stays, a created one too, unless the load brought a newer copy.
    void writesDuringALoadSurviveItUnlessItIsNewer()
    {
        loaded(numbered(3));
        m_repository->server = numbered(3);
        QList<Customer> read = numbered(3);
        const Customer old = read[2];
        // A copy of n002 that is 60 seconds newer than the one the write below will answer.
        read[2] = Customer(old.id(), old.customerCode(), old.customerType(), u"Sunucuda Yeni"_s, {},
            {}, {}, {}, {}, {}, {}, {}, true, old.createdAt(), old.updatedAt().addSecs(60),
            std::nullopt);
        // The delay of 80 keeps the load under way until the three writes have ended, which
        // isLoading() confirms further down.
        m_repository->loads.push_back({ read, 80 });
        QCoro::Task<void> loading = m_controller->load();
        // The load brings n001 with the same updatedAt as the written record. Equal is not newer,
        // so the written, inactive state wins.
        testing::runTask(m_controller->setActive(u"n001"_s, false));
        // This write loses: the load's copy of n002 has the later updatedAt, so its name and
        // active state are taken.
        testing::runTask(m_controller->setActive(u"n002"_s, false));
        const Customer created = testing::runTask(
            m_controller->createCustomer(makeCustomer({ .name = u"Yeni Müşteri"_s })));
        QVERIFY(m_controller->isLoading());
        testing::runTask(std::move(loading));
        // Three records read plus the created one, which the load's answer doesn't contain.
        QCOMPARE(m_controller->customers().size(), 4);
        QVERIFY(!m_controller->customerById(u"n001"_s)->isActive());
        QCOMPARE(m_controller->customerById(u"n002"_s)->name(), u"Sunucuda Yeni"_s);
        QVERIFY(m_controller->customerById(u"n002"_s)->isActive());
        QVERIFY(m_controller->customerById(created.id()));
        // Forgotten once taken: a later load stands as it is.
        loaded(numbered(2));
        // The created record is not put back a second time; what a load remembers of the writes
        // beside it ends with that load.
        QCOMPARE(m_controller->customers().size(), 2);
    }

    void failedLoadKeepsTheListAndTellsWhy()
    {
        loaded(numbered(2));
        m_repository->loads.push_back(
            { {}, 0, std::make_exception_ptr(StateFailure(u"Geçersiz sayfalama"_s)) });
        QSignalSpy spy(m_controller.get(), &CustomerController::changed);
        // The task runs up to its first wait at the call, so the loading state can be seen before
        // it is completed.
        auto running = m_controller->load();
        QVERIFY(m_controller->isLoading());
        QVERIFY(!m_controller->errorMessage());
        testing::runTask(std::move(running));
        // One signal when the load starts and one when it ends, also when it fails.
        QCOMPARE(spy.count(), 2);
        QVERIFY(!m_controller->isLoading());
        QCOMPARE(m_controller->errorMessage().value_or(QString()),
            u"Müşteriler yüklenemedi: Bad state: Geçersiz sayfalama"_s);
        QCOMPARE(m_controller->customers().size(), 2);
        loaded(numbered(1));
        // A later successful load clears the message.
        QVERIFY(!m_controller->errorMessage());
    }

    void overlappingLoadsTakeOnlyTheNewest()
    {
        // The older load is the slower one, so its answer arrives after the newer one's and would
        // overwrite it if it were taken.
        m_repository->loads.push_back({ numbered(5), 80 });
        m_repository->loads.push_back({ numbered(2), 5 });
        auto older = m_controller->load();
        auto newer = m_controller->load();
        testing::runTask(std::move(newer));
        // Loading ends with the newest load, even though the older one is still waiting.
        QVERIFY(!m_controller->isLoading());
        QCOMPARE(m_controller->customers().size(), 2);
        testing::runTask(std::move(older));
        // The five records of the older load are dropped without a trace.
        QCOMPARE(m_controller->customers().size(), 2);
        QVERIFY(!m_controller->isLoading());
    }

    void answersAfterTheControllerIsGoneAreDropped()
    {
        m_repository->loads.push_back({ numbered(5), 20 });
        auto running = m_controller->load();
        // Destroys the controller while its load is waiting. When the coroutine resumes it has to
        // notice this and must not touch the controller's members.
        m_controller.reset();
        testing::runTask(std::move(running));
        QCOMPARE(m_repository->calls, QList<QString> { u"getAll"_s });
    }

    void disposedControllerNotifiesNobody()
    {
        loaded(numbered(3));
        QSignalSpy spy(m_controller.get(), &CustomerController::changed);
        // Disposing silences the signal only: the search and the load that follow are still
        // carried out, and the new list of four is taken over.
        m_controller->dispose();
        m_controller->setSearchQuery(u"x"_s);
        loaded(numbered(4));
        QCOMPARE(spy.count(), 0);
        QCOMPARE(m_controller->customers().size(), 4);
    }
};

// Runs with a core application, which provides the event loop for the delayed answers without
// needing a display.
QTEST_GUILESS_MAIN(TestCustomerController)
#include "tst_customer_controller.moc"
