/*
 * Shows a TeamDetailPage inside a real PageNavigator and checks it as a user would see it, by
 * reading labels and clicking buttons found by object name. TeamScreens supplies the controllers
 * over fake repositories; a test that changes repository data calls m_screens->load() so that the
 * controllers, and through them the page, see it. open() pushes the page and routes its links to a
 * recorder in m_opened. The lookup helpers pass over hidden labels and entries, because a redraw
 * can leave old ones behind for a moment. Waiting checks (QTRY_) are used where the page reacts
 * only after the event loop has run.
 */
#include "core/navigation/page_navigator.h"
#include "core/widgets/state_badge.h"
#include "features/employees/domain/models/employee_availability.h"
#include "features/employees/domain/models/employee_role.h"
#include "features/teams/domain/team_failures.h"
#include "features/teams/presentation/pages/team_detail_page.h"
#include "features/teams/presentation/widgets/team_form_dialog.h"
#include "features/teams/presentation/widgets/team_member_dialog.h"
#include "support/open_dialog.h"
#include "support/page_contexts.h"
#include "support/widget_lookup.h"
#include "team_page_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

// One membership as read back from the screen. An empty state means that there is no state chip,
// and endButton tells whether the button exists, not whether it is enabled.
struct Entry {
    QString title;
    QString subtitle;
    QString avatar;
    bool leaderChip = false;
    QString state;
    bool endButton = false;
};

} // namespace

class TestTeamDetailPage : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::TeamScreens> m_screens;
    std::unique_ptr<PageNavigator> m_navigator;
    // Links followed so far, as kind and id, for example employee:e2.
    QStringList m_opened;

    TeamDetailPage *open(const QString &teamId)
    {
        tavrino::PageLinks links;
        // Takes the place of the real detail pages: it notes the request and returns a plain
        // label, so the navigator still has a page to push.
        links.buildDetailPage = [this](RecordKind kind, const QString &id, const PageContext &) {
            m_opened << (kind == RecordKind::employee ? u"employee:"_s : u"other:"_s) + id;
            return new QLabel(id);
        };
        // The page receives plain pointers to the controllers, so m_screens has to outlive each
        // page; cleanup() keeps to that order.
        auto *page = new TeamDetailPage(teamId, m_screens->teams.get(), m_screens->employees.get(),
            testing::contextOf(std::move(links)));
        m_navigator->push(page);
        return page;
    }
    // The entries on screen (a redraw lets go of the old ones a little later).
    static QList<QWidget *> shownEntries(TeamDetailPage *page)
    {
        QList<QWidget *> shown;
        for (QWidget *entry : page->findChildren<QWidget *>(u"teamMembershipEntry"_s)) {
            // isVisible() also needs each parent to be shown, so this finds entries only while the
            // page is the one on display.
            if (entry->isVisible())
                shown << entry;
        }
        return shown;
    }
    static QString textOf(QWidget *root, const QString &name)
    {
        for (QLabel *label : root->findChildren<QLabel *>(name)) {
            if (label->isVisible())
                return label->text();
        }
        // Naming the missing label makes a failed comparison readable, and lets a test check that
        // a label is gone by expecting this very text.
        return u"no child "_s + name;
    }
    static QList<Entry> entries(TeamDetailPage *page)
    {
        QList<Entry> found;
        for (QWidget *entry : shownEntries(page)) {
            Entry e;
            e.title = textOf(entry, u"membershipTitle"_s);
            e.subtitle = textOf(entry, u"membershipSubtitle"_s);
            e.avatar = textOf(entry, u"membershipAvatar"_s);
            e.leaderChip = entry->findChild<StateBadge *>(u"membershipLeaderChip"_s) != nullptr;
            auto *state = entry->findChild<StateBadge *>(u"membershipStateChip"_s);
            e.state = state ? state->text() : QString();
            auto *end = entry->findChild<QToolButton *>(u"endMembershipButton"_s);
            e.endButton = end != nullptr;
            // QCOMPARE contains a plain return, which does not fit a function that returns a list.
            // The lambda takes that return: a wrong tooltip is recorded as a failure and the
            // reading goes on.
            if (end)
                [&] { QCOMPARE(end->toolTip(), u"Üyeliği sonlandır"_s); }();
            found << e;
        }
        return found;
    }
    // Looks the button up afresh on each call, since a redraw replaces the entries. The result is
    // null if no entry has this title or if the entry offers no button; with equal titles the
    // first one counts.
    static QToolButton *endButtonOf(TeamDetailPage *page, const QString &title)
    {
        for (QWidget *entry : shownEntries(page)) {
            if (textOf(entry, u"membershipTitle"_s) == title)
                return entry->findChild<QToolButton *>(u"endMembershipButton"_s);
        }
        return nullptr;
    }
    // Builds the first line of a subtitle from the same label functions as the application, so
    // changed role or availability wording does not break the test. Without skills the line still
    // ends in the separator.
    static QString about(const Employee &e, const QString &skills)
    {
        return employeeRoleLabel(e.role()) + u" · "_s + employeeAvailabilityLabel(e.availability())
            + u" · "_s + skills;
    }

private Q_SLOTS:
    void initTestCase() { testing::setUpScreens(); }
    void init()
    {
        m_screens = std::make_unique<testing::TeamScreens>();
        // The plain widget is the bottom page, so the depth is 1 before open() and 2 after it.
        m_navigator = std::make_unique<PageNavigator>(new QWidget);
        m_navigator->resize(1100, 900);
        m_navigator->show();
        // The helpers test isVisible() and the clicks need a shown window, so nothing may start
        // before this.
        QVERIFY(QTest::qWaitForWindowExposed(m_navigator.get()));
        m_opened.clear();
    }
    void cleanup()
    {
        // Lets answers still under way arrive while page and controllers exist: a delay of 40 ms
        // gives a wait of 120 ms.
        if (const int delay = m_screens->teamRepository->delayMs)
            QTest::qWait(delay * 3);
        // The navigator goes first and takes the pages with it, as they point into m_screens.
        m_navigator.reset();
        m_screens.reset();
    }

    void membershipsNewestFirstWithChipsAndDates()
    {
        // An ended membership of the leader's own employee.
        m_screens->teamRepository->memberships[u"t1"_s].append(
            testing::joined(u"m9"_s, u"e1"_s, 1, 1));
        // The 7 is the day of joining in April 2025. This is the latest date in the team, yet it
        // is appended last, so the expected order can only come from sorting.
        m_screens->teamRepository->memberships[u"t1"_s].append(
            testing::joined(u"m8"_s, u"ghost"_s, 7));
        m_screens->load();
        TeamDetailPage *page = open(u"t1"_s);
        // Dereferences the optional, so it may only be asked for employees in the staff copy, not
        // for ghost.
        const auto staff = [this](const QString &id) { return *m_screens->teams->employeeFor(id); };
        const QList<Entry> shown = entries(page);
        // Sorted by joining date, from the 7th down to the 1st. The end button is missing on ended
        // memberships and on the current leader's active one. e1 appears twice, and only the
        // active membership carries the leader chip. Can Öz counts as an active member although
        // the employee is inactive, because the state comes from the membership.
        const QList<Entry> expected = {
            { u"Personel kaydı bulunamadı"_s,
                u"Personel bilgisi bulunamadı.\nKatılım: 2025-04-07"_s, u"?"_s, false,
                u"Aktif üye"_s, true },
            { u"Işık Demir"_s, about(staff(u"e2"_s), QString()) + u"\nKatılım: 2025-04-05"_s,
                u"I"_s, false, u"Aktif üye"_s, true },
            { u"Can Öz"_s, about(staff(u"e3"_s), QString()) + u"\nKatılım: 2025-04-04"_s, u"C"_s,
                false, u"Aktif üye"_s, true },
            { u"Deniz Kaya"_s,
                about(staff(u"e4"_s), QString()) + u"\nKatılım: 2025-04-03 · Ayrılış: 2025-04-09"_s,
                u"D"_s, false, u"Üyelik sona erdi"_s, false },
            { u"Ayşe Yılmaz"_s, about(staff(u"e1"_s), u"Kamera, Ağ"_s) + u"\nKatılım: 2025-04-02"_s,
                u"A"_s, true, u"Aktif üye"_s, false },
            { u"Ayşe Yılmaz"_s,
                about(staff(u"e1"_s), u"Kamera, Ağ"_s)
                    + u"\nKatılım: 2025-04-01 · Ayrılış: 2025-04-01"_s,
                u"A"_s, false, u"Üyelik sona erdi"_s, false },
        };
        // Has to come before the loop, which indexes both lists up to the size of shown; a
        // mismatch ends the test here.
        QCOMPARE(shown.size(), expected.size());
        for (qsizetype i = 0; i < shown.size(); ++i) {
            QCOMPARE(shown[i].title, expected[i].title);
            QCOMPARE(shown[i].subtitle, expected[i].subtitle);
            QCOMPARE(shown[i].avatar, expected[i].avatar);
            QCOMPARE(shown[i].leaderChip, expected[i].leaderChip);
            QCOMPARE(shown[i].state, expected[i].state);
            QCOMPARE(shown[i].endButton, expected[i].endButton);
        }
    }

    void headerAndLeaderCard_data()
    {
        QTest::addColumn<QString>("teamId");
        // An empty leader leaves the fixture as it is; a value is written into t2 before the page
        // opens.
        QTest::addColumn<QString>("leader");
        QTest::addColumn<QString>("codeLine");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        const QString member = u"Ekip lideri aynı zamanda aktif ekip üyesidir."_s;
        QTest::newRow("leader known")
            << u"t1"_s << u""_s << u"EKP-001 · Güvenlik"_s << u"Ayşe Yılmaz"_s << member;
        QTest::newRow("no leader")
            << u"t2"_s << u""_s << u"EKP-002 · Aydınlatma"_s << u"Lider atanmamış"_s
            << u"Düzenle ile ekip üyesi bir personeli lider atayabilirsiniz."_s;
        // Title and subtitle depend on different things: without a staff record the title falls
        // back to the text for no leader, while the subtitle still goes by the leader id that is
        // set.
        QTest::newRow("leader not in the staff copy")
            << u"t2"_s << u"ghost"_s << u"EKP-002 · Aydınlatma"_s << u"Lider atanmamış"_s << member;
        QTest::newRow("empty department keeps the separator")
            << u"t3"_s << u""_s << u"EKP-003 · "_s << u"Lider atanmamış"_s
            << u"Düzenle ile ekip üyesi bir personeli lider atayabilirsiniz."_s;
    }
    void headerAndLeaderCard()
    {
        QFETCH(QString, teamId);
        QFETCH(QString, leader);
        QFETCH(QString, codeLine);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QList<Team> &teams = m_screens->teamRepository->teams;
        // Index 1 is t2. The whole record is replaced, so code, name and department are given
        // again to keep the other expected texts valid.
        if (!leader.isEmpty())
            teams[1] = testing::teamWith(
                u"t2"_s, u"EKP-002"_s, u"Işık Montaj"_s, u"Aydınlatma"_s, leader);
        // Replaces the fixture's t3 with one that has no department, for the row about the
        // separator.
        if (teamId == u"t3"_s)
            teams[2]
                = testing::teamWith(u"t3"_s, u"EKP-003"_s, u"Ağ Destek"_s, QString(), {}, false);
        m_screens->load();
        TeamDetailPage *page = open(teamId);
        QCOMPARE(textOf(page, u"teamDetailCodeLine"_s), codeLine);
        QCOMPARE(textOf(page, u"teamLeaderTitle"_s), title);
        QCOMPARE(textOf(page, u"teamLeaderSubtitle"_s), subtitle);
        QCOMPARE(textOf(page, u"teamDetailName"_s), m_screens->teams->teamById(teamId)->name());
        QCOMPARE(textOf(page, u"teamDetailDescription"_s),
            m_screens->teams->teamById(teamId)->description());
    }

    void teamWithoutMembershipsSaysSo()
    {
        // The fixture has t3 without memberships, so the placeholder must appear and no entry with
        // it.
        TeamDetailPage *page = open(u"t3"_s);
        QCOMPARE(textOf(page, u"teamMembershipsEmpty"_s), u"Henüz ekip üyeliği bulunmuyor."_s);
        QVERIFY(entries(page).isEmpty());
    }

    void teamThatLeavesTheListTurnsIntoNotFound()
    {
        TeamDetailPage *page = open(u"t2"_s);
        QCOMPARE(textOf(page, u"teamDetailName"_s), u"Işık Montaj"_s);
        // Index 1 is t2, the team of the open page. The page was given an id, not a record, so it
        // has to notice after the next load that the id no longer resolves.
        m_screens->teamRepository->teams.removeAt(1);
        m_screens->load();
        QTRY_COMPARE(textOf(page, u"teamDetailNotFound"_s), u"Ekip kaydı bulunamadı."_s);
        // The header must be gone as well, not just joined by the message; textOf() then returns
        // its text for a missing label.
        QCOMPARE(textOf(page, u"teamDetailName"_s), u"no child teamDetailName"_s);
    }

    void addMemberOnlyForAnOpenTeam_data()
    {
        QTest::addColumn<QString>("teamId");
        QTest::addColumn<bool>("opens");
        QTest::newRow("open") << u"t1"_s << true;
        QTest::newRow("inactive") << u"t3"_s << false;
        QTest::newRow("archived") << u"t4"_s << false;
    }
    void addMemberOnlyForAnOpenTeam()
    {
        QFETCH(QString, teamId);
        QFETCH(bool, opens);
        TeamDetailPage *page = open(teamId);
        FIND_CHILD(QPushButton, add, page, u"teamAddMemberButton"_s);
        QCOMPARE(add->text(), u"Üye ekle"_s);
        // The button can be clicked for closed teams too; the refusal comes as a message, not as a
        // disabled button.
        add->click();
        if (opens) {
            auto *dialog = testing::openDialog<TeamMemberDialog>();
            QVERIFY(dialog);
            // Closes the dialog so that none is left open when the window is taken down.
            dialog->reject();
            return;
        }
        QTRY_COMPARE(testing::shownMessage(), u"Pasif veya arşivlenmiş ekip üye kabul edemez."_s);
        QVERIFY(testing::noDialogShown<TeamMemberDialog>());
        // Editing still works for a closed team.
        FIND_CHILD(QPushButton, edit, page, u"teamEditButton"_s);
        edit->click();
        auto *form = testing::openDialog<TeamFormDialog>();
        QVERIFY(form);
        QCOMPARE(form->title(), u"Ekibi düzenle"_s);
        form->reject();
    }

    void endingAMembershipGoesThroughTheController()
    {
        TeamDetailPage *page = open(u"t1"_s);
        // Set after the page is open, so that only the ending and its follow-up reads are slow
        // enough to be observed midway.
        m_screens->teamRepository->delayMs = 40;
        QToolButton *end = endButtonOf(page, u"Işık Demir"_s);
        QVERIFY(end);
        end->click();
        // While it runs, no other membership can be ended.
        QToolButton *other = endButtonOf(page, u"Can Öz"_s);
        QVERIFY(other && !other->isEnabled());
        // A click on a disabled button does nothing; the single write checked at the end proves
        // it.
        other->click();
        // The staff read is the last call that ending a membership makes, so the work is nearly
        // over once it is logged.
        QTRY_VERIFY(m_screens->log->calls.contains(u"employees.getAll"_s));
        // Looked up again because the entries may have been redrawn meanwhile, which would leave
        // the earlier pointer behind.
        QTRY_VERIFY(endButtonOf(page, u"Can Öz"_s) && endButtonOf(page, u"Can Öz"_s)->isEnabled());
        QCOMPARE(m_screens->writes(), QStringList { u"teams.endMembership(m2)"_s });
    }

    void failedEndShowsItsText_data()
    {
        // kind only selects the exception thrown below. Both messages share the prefix; the text
        // after it is the exception's own.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("leader") << u"409"_s
                                << u"Üyelik sonlandırılamadı: Önce ekip liderliğini kaldırın veya "
                                   u"başka bir üyeye aktarın."_s;
        QTest::newRow("http") << u"500"_s << u"Üyelik sonlandırılamadı: HttpException: HTTP 500"_s;
    }
    void failedEndShowsItsText()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        // The function is stored in the fake and runs later, on the click, so it holds its own
        // copy of kind.
        m_screens->teamRepository->failures[u"teams.endMembership"_s] = [kind] {
            if (kind == u"409"_s)
                throw TeamMembershipException(
                    u"Önce ekip liderliğini kaldırın veya başka bir üyeye aktarın."_s);
            throw HttpFailure(500);
        };
        TeamDetailPage *page = open(u"t1"_s);
        endButtonOf(page, u"Işık Demir"_s)->click();
        QTRY_COMPARE(testing::shownMessage(), message);
        // The membership has not ended, so its entry must stay and the button must be usable for
        // another try.
        QVERIFY(endButtonOf(page, u"Işık Demir"_s)->isEnabled());
    }

    void backAndMemberLinks()
    {
        TeamDetailPage *page = open(u"t1"_s);
        QCOMPARE(m_navigator->depth(), 2);
        for (QWidget *entry : shownEntries(page)) {
            // The click goes to the title label, which acts as the link to the employee.
            if (textOf(entry, u"membershipTitle"_s) == u"Işık Demir"_s)
                QTest::mouseClick(entry->findChild<QLabel *>(u"membershipTitle"_s), Qt::LeftButton);
        }
        // The link carries the employee id e2, not the membership id m2.
        QTRY_COMPARE(m_opened, QStringList { u"employee:e2"_s });
        QCOMPARE(m_navigator->depth(), 3);
        // Takes the label page off again, from depth 3 to 2, so that the back button is on display
        // and its click leads to the bottom page.
        m_navigator->pop();
        FIND_CHILD(QPushButton, back, page, u"teamDetailBack"_s);
        QCOMPARE(back->text(), u"Ekip listesine dön"_s);
        back->click();
        QTRY_COMPARE(m_navigator->depth(), 1);
    }
};

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(TestTeamDetailPage)
#include "tst_team_detail_page.moc"
