#include "core/utils/id_hash.h"
#include "core/utils/list_index.h"
#include "core/utils/paged_list_controller.h"
#include "core/utils/write_outcome.h"
#include "support/coro_test.h"

#include <QSignalSpy>
#include <QtTest>

#include <qcoro/qcorotimer.h>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

struct Item {
    QString key;
    QString name;
    bool archived = false;
    QString id() const { return key; }
};

// A list of two search texts (name, key) and two sort columns (name, key).
struct ItemColumns {
    using Record = Item;
    struct Row {
        bool archived = false;
    };
    static constexpr int kSearchFields = 2;
    static constexpr int kSortColumns = 2;
    static std::array<QString, 2> searchTexts(const Item &item) { return { item.name, item.key }; }
    static Row rowOf(const Item &item) { return { item.archived }; }
    static quint32 idHash(const Item &item) { return tavrino::idHash(item.key); }
    static int compare(const ListIndex<ItemColumns> &index, int column, int a, int b)
    {
        return index.foldedTexts().compareField(a, b, column);
    }
};

struct ItemFilters {
    bool archived = false;
};
enum class ItemSort { name, key };
struct ItemSummary {
    qsizetype total = 0;
    friend bool operator==(const ItemSummary &, const ItemSummary &) = default;
};

// The smallest controller on the shared state: counts how often it computes its rows and summary.
class ItemController : public PagedListController<ItemFilters, ItemSort, ItemSummary> {
public:
    ItemController()
        : PagedListController(ItemSort::name)
    {
    }

    ListIndex<ItemColumns> index;
    mutable int rowQueries = 0;
    mutable int summaries = 0;

    QList<Item> pageItems() const { return pickPage(index.records()); }
    void showArchived(bool archived)
    {
        changeFilters([archived](ItemFilters &f) { f.archived = archived; });
    }
    void add(const Item &item)
    {
        index.append(item);
        takeListChange(PageAfter::first);
    }
    void removeLast()
    {
        QList<Item> items = index.records();
        items.removeLast();
        index.reset(items);
        takeListChange();
    }
    QCoro::Task<void> load() override { return loadItems(index.records(), 0); }
    // A load that answers `items` (or fails) after `ms`.
    QCoro::Task<void> loadItems(QList<Item> items, int ms, bool fails = false)
    {
        const quint64 ticket = beginLoad();
        QCoro::Task<void> wait = QCoro::sleepFor(std::chrono::milliseconds(ms));
        co_await std::move(wait);
        if (!isNewestLoad(ticket))
            co_return;
        if (fails) {
            endLoad(false, u"Yüklenemedi"_s);
            co_return;
        }
        index.reset(items);
        endLoad(true, std::nullopt);
    }

private:
    std::vector<int> queryRows() const override
    {
        ++rowQueries;
        const ListQuery query { normalizeSearchText(searchQuery().trimmed()), int(sortField()),
            sortAscending() };
        return index.filter(query, [this](const ItemColumns::Row &row, int) {
            return row.archived == filters().archived;
        });
    }
    ItemSummary computeSummary() const override
    {
        ++summaries;
        return { index.size() };
    }
};

QList<Item> items(int count)
{
    QList<Item> list;
    for (int i = 0; i < count; ++i)
        list.append({ u"k%1"_s.arg(i, 2, 10, QChar(u'0')), u"Öğe %1"_s.arg(count - i) });
    return list;
}

QStringList keys(const QList<Item> &list)
{
    QStringList result;
    for (const Item &item : list)
        result << item.key;
    return result;
}

} // namespace

class TestListSkeleton : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Search, filter, sort and page tell the page only; a change of the records tells both.
    void viewChangesAreNoListChanges()
    {
        ItemController c;
        c.index.reset(items(25));
        QSignalSpy view(&c, &ItemController::changed);
        QSignalSpy list(&c, &ItemController::listChanged);
        c.setSearchQuery(u"öğe"_s);
        c.showArchived(false);
        c.sortBy(ItemSort::key);
        c.setPage(2);
        QVERIFY(c.setPageSize(20));
        QVERIFY(!c.setPageSize(15));
        QCOMPARE(view.count(), 5);
        QCOMPARE(list.count(), 0);
        c.add({ u"k99"_s, u"Yeni"_s });
        QCOMPARE(view.count(), 6);
        QCOMPARE(list.count(), 1);
        c.dispose();
        c.setPage(0);
        c.add({ u"k98"_s, u"Sessiz"_s });
        QCOMPARE(view.count(), 6);
        QCOMPARE(list.count(), 1);
    }

    // Rows are computed once per change and read many times; the summary once per list change.
    void rowsAndSummaryAreComputedOncePerChange()
    {
        ItemController c;
        c.index.reset(items(25));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(c.filteredCount(), 25);
            QCOMPARE(c.pageCount(), 3);
            QCOMPARE(c.summary().total, 25);
        }
        QCOMPARE(c.rowQueries, 1);
        QCOMPARE(c.summaries, 1);
        c.setSearchQuery(u"  ÖĞE 1 "_s); // trimmed and folded: "öğe 1", "öğe 10" … "öğe 19"
        QCOMPARE(c.filteredCount(), 11);
        c.sortBy(ItemSort::name); // descending now: "Öğe 19" first
        QCOMPARE(keys(c.pageItems()).first(), u"k06"_s);
        QCOMPARE(c.summary().total, 25);
        QCOMPARE(c.summaries, 1);
        c.add({ u"k99"_s, u"Öğe 100"_s });
        QCOMPARE(c.summary().total, 26);
        QCOMPARE(c.summaries, 2);
    }

    // The page is held within the page count after a list change; filters return to the first
    // page, sorting keeps it.
    void pageRules()
    {
        ItemController c;
        c.index.reset(items(21));
        c.setPage(9);
        QCOMPARE(c.page(), 2);
        c.sortBy(ItemSort::key);
        QCOMPARE(c.page(), 2);
        c.removeLast(); // 20 left: two pages
        QCOMPARE(c.page(), 1);
        QCOMPARE(keys(c.pageItems()).size(), 10);
        c.showArchived(true);
        QCOMPARE(c.page(), 0);
        QCOMPARE(c.filteredCount(), 0);
        QCOMPARE(c.pageCount(), 1);
        c.setPage(-3);
        QCOMPARE(c.page(), 0);
    }

    // Only the newest load's answer is taken; the flag clears when that one ends.
    void theNewestLoadWins()
    {
        ItemController c;
        QSignalSpy list(&c, &ItemController::listChanged);
        QCoro::Task<void> slow = c.loadItems(items(3), 80);
        testing::runTask(c.loadItems(items(5), 5, true));
        QVERIFY(!c.isLoading());
        QCOMPARE(c.errorMessage(), u"Yüklenemedi"_s);
        testing::runTask(std::move(slow));
        QCOMPARE(c.index.size(), 0);
        QCOMPARE(list.count(), 0);
        testing::runTask(c.loadItems(items(2), 1));
        QCOMPARE(c.errorMessage(), std::nullopt);
        QCOMPARE(c.filteredCount(), 2);
        QCOMPARE(list.count(), 1);
    }

    // The orders follow single changes without a new sort, and equal keys keep list order.
    void ordersFollowAppendsAndReplacements()
    {
        ListIndex<ItemColumns> index({ { u"a"_s, u"Çam"_s }, { u"b"_s, u"Ada"_s },
            { u"c"_s, u"Ilgaz"_s, true }, { u"d"_s, u"Ada"_s } });
        const auto all = [](const ItemColumns::Row &, int) { return true; };
        const auto ordered = [&](int column, bool ascending) {
            QStringList found;
            for (const int i : index.filter({ QString(), column, ascending }, all))
                found << index.records()[i].key;
            return found;
        };
        QCOMPARE(ordered(0, true), (QStringList { u"b"_s, u"d"_s, u"a"_s, u"c"_s }));
        QCOMPARE(ordered(0, false), (QStringList { u"c"_s, u"a"_s, u"d"_s, u"b"_s }));
        index.replace(index.positionOf(u"b"_s), { u"b"_s, u"Zeytin"_s });
        index.append({ u"e"_s, u"Bor"_s });
        QCOMPARE(ordered(0, true), (QStringList { u"d"_s, u"e"_s, u"a"_s, u"c"_s, u"b"_s }));
        QCOMPARE(index.positionOf(u"nope"_s), -1);

        // A search text in any search field, or what alsoMatches adds; filters first.
        const auto matching = [&](const QString &folded, auto also) {
            QStringList found;
            for (const int i : index.filter(
                     { folded, 1, true },
                     [](const ItemColumns::Row &row, int) { return !row.archived; }, also))
                found << index.records()[i].key;
            return found;
        };
        const auto none = [](const ItemColumns::Row &, int) { return false; };
        QCOMPARE(matching(u"ilgaz"_s, none), QStringList());
        QCOMPARE(matching(u"zeyt"_s, none), QStringList { u"b"_s });
        QCOMPARE(matching(u"d"_s, none), QStringList { u"d"_s }); // the key
        QCOMPARE(matching(u"xyz"_s,
                     [](const ItemColumns::Row &, int position) { return position == 0; }),
            QStringList { u"a"_s });
    }

    // Searches typed letter by letter and taken back answer as a fresh index does, and a change
    // of the records is searched again rather than remembered.
    void rememberedSearchesAnswerAsAFreshIndex()
    {
        const QStringList names { u"Ankara Depo"_s, u"Kandilli"_s, u"Şakir Kanat"_s, u"Ilgaz"_s,
            u"KANKA"_s, u"Ada"_s, u"Akan"_s };
        QList<Item> items;
        for (int i = 0; i < 700; ++i)
            items.append({ u"k%1"_s.arg(i), names[i % names.size()] + QString::number(i % 13) });
        ListIndex<ItemColumns> remembering(items);
        const auto all = [](const ItemColumns::Row &, int) { return true; };
        for (const QString &folded : { u"a"_s, u"an"_s, u"ank"_s, u"anka"_s, u"ank"_s, u"an"_s,
                 u"a"_s, u"ka"_s, u"kan"_s, u"kank"_s, u"k1"_s, u"k12"_s, u"k1"_s, u"12"_s }) {
            const ListIndex<ItemColumns> fresh(items);
            QCOMPARE(remembering.filter({ folded, 0, true }, all),
                fresh.filter({ folded, 0, true }, all));
        }
        QVERIFY(remembering.filter({ u"zey"_s, 0, true }, all).empty());
        remembering.replace(3, { u"k3"_s, u"Zeytin"_s });
        QCOMPARE(remembering.filter({ u"zey"_s, 0, true }, all), std::vector<int> { 3 });
        remembering.append({ u"k-yeni"_s, u"Zeybek"_s });
        QCOMPARE(remembering.filter({ u"zey"_s, 0, true }, all), (std::vector<int> { 700, 3 }));
    }

    // A long list folded in parts on several threads reads exactly as one folded in one pass:
    // narrow and wide rows of every part, the rows in list order, searches and later changes.
    void anIndexFoldedInPartsReadsAsOneFoldedWhole()
    {
        QList<Item> items;
        for (int i = 0; i < 40000; ++i) {
            // Every seventh name needs the wide buffer (Greek), every fifth the general folding.
            const QString name = i % 7 == 0 ? u"Ωmega %1"_s.arg(i)
                : i % 5 == 0                ? u"İĞDIR Ǆ %1"_s.arg(i)
                                            : u"Çamlık %1"_s.arg(i);
            items.append({ u"k%1"_s.arg(i), name, i % 3 == 0 });
        }
        ListIndex<ItemColumns> whole(items);
        ListIndex<ItemColumns> parts;
        parts.resetInParallel(items);
        QCOMPARE(parts.size(), whole.size());
        for (qsizetype i = 0; i < whole.size(); ++i) {
            QCOMPARE(parts.row(i).archived, whole.row(i).archived);
            for (int field = 0; field < ItemColumns::kSearchFields; ++field)
                QCOMPARE(parts.foldedTexts().field(i, field), whole.foldedTexts().field(i, field));
        }
        const auto found = [](const ListIndex<ItemColumns> &index, const QString &folded) {
            return index.filter({ folded, 0, true },
                [](const ItemColumns::Row &row, int) { return !row.archived; });
        };
        for (const QString &folded : { u"ωmega 3"_s, u"igdir"_s, u"camlik 399"_s, u"k3999"_s })
            QCOMPARE(found(parts, folded), found(whole, folded));
        QVERIFY(parts.idHashes() == whole.idHashes());
        QCOMPARE(qsizetype(whole.idHashes().size()), whole.size());
        parts.replace(39999, { u"k-son"_s, u"Ωmega son"_s });
        QCOMPARE(parts.foldedTexts().field(39999, 0), u"ωmega son"_s);
        QCOMPARE(parts.foldedTexts().field(39998, 0), whole.foldedTexts().field(39998, 0));
        parts.append({ u"k-yeni"_s, u"Yeni"_s });
        QCOMPARE(parts.idHashes().back(), idHash(u"k-yeni"_s));
        QCOMPARE(parts.idHashes()[39999], idHash(u"k-son"_s));

        // A short list is folded in one pass.
        ListIndex<ItemColumns> few;
        few.resetInParallel(items.mid(0, 3));
        QCOMPARE(few.foldedTexts().field(2, 0), whole.foldedTexts().field(2, 0));
    }

    // A screen shows an unknown outcome as it says itself, any other failure after its prefix.
    void writeFailureTexts()
    {
        const QString prefix = u"İşlem tamamlanamadı: "_s;
        const QString unknown = writeFailureText(
            prefix, std::make_exception_ptr(WriteOutcomeUnknownFailure(u"Zaman aşımı"_s)));
        QVERIFY(unknown.startsWith(u"İşlemin sonucu bilinmiyor: "_s));
        QVERIFY(unknown.endsWith(u"(Zaman aşımı)"_s));
        QCOMPARE(writeFailureText(prefix, std::make_exception_ptr(HttpFailure(409))),
            prefix + u"HttpException: HTTP 409"_s);
    }
};

QTEST_GUILESS_MAIN(TestListSkeleton)
#include "tst_list_skeleton.moc"
