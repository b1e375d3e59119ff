/*
 * Tests the dialog that creates or edits a team and the one that adds a member, by typing,
 * choosing and clicking in a shown window. The form hands its team to a save function: by default
 * recordSubmit(), which stores it in Submissions, or else the creating() and updating() functions,
 * which go through the controller to the fake repository. The member dialog writes through the
 * controller directly, so its calls are read from m_screens->writes(). Delays hold a save open so
 * that the locked state can be checked, and failure functions decide how it ends. The dialogs are
 * children of m_window and are destroyed with it.
 */
#include "core/utils/failures.h"
#include "core/widgets/form_field.h"
#include "features/teams/domain/team_failures.h"
#include "features/teams/presentation/widgets/team_form_dialog.h"
#include "features/teams/presentation/widgets/team_member_dialog.h"
#include "support/widget_lookup.h"
#include "team_page_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

// What the form handed to its save function, and how that save ends.
struct Submissions {
    // One entry per call of the save function, so the size also shows whether a second click got
    // through.
    QList<Team> teams;
    int delayMs = 0;
    // Run at the end of a save and expected to throw; left empty, the save succeeds.
    std::function<void()> failure;
};

// Both parameters are taken by value: a coroutine keeps its own copies across a wait, so the
// record and the team stay valid even if the dialog is gone by then.
QCoro::Task<void> recordSubmit(std::shared_ptr<Submissions> into, Team team)
{
    // Recorded before the pause, so a test can see what was sent while the save is still running.
    into->teams.append(team);
    if (into->delayMs > 0) {
        QCoro::Task<void> waited = testing::pause(into->delayMs);
        co_await std::move(waited);
    }
    if (into->failure)
        into->failure();
}

QStringList comboTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

void choose(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    // On an unknown text the macro records the failure and leaves this helper only; the test that
    // called it carries on.
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
    // Qt emits activated() only when a user picks an entry, not on setCurrentIndex(), so the
    // signal is sent by hand to act like a real choice.
    Q_EMIT combo->activated(index);
}

} // namespace

class TestTeamDialogs : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::TeamScreens> m_screens;
    std::unique_ptr<QWidget> m_window;
    std::shared_ptr<Submissions> m_submitted;

    // Without a team the form creates a new one, with a team it edits that one. An empty submit
    // means that the save is only recorded.
    TeamFormDialog *openForm(std::optional<Team> team, TeamFormDialog::Submit submit = {})
    {
        if (!submit) {
            // The function holds a shared reference of its own, so the record lives for as long as
            // the form may call it.
            submit = [into = m_submitted](Team t) { return recordSubmit(into, std::move(t)); };
        }
        auto *dialog = new TeamFormDialog(
            m_screens->teams.get(), std::move(submit), std::move(team), m_window.get());
        // open() returns at once, unlike exec(), so the test can go on to use the dialog.
        dialog->open();
        return dialog;
    }
    TeamFormDialog *editForm(const QString &teamId)
    {
        return openForm(m_screens->teams->teamById(teamId));
    }
    TeamMemberDialog *openMemberDialog(const QString &teamId)
    {
        auto *dialog = new TeamMemberDialog(
            teamId, m_screens->teams.get(), m_screens->employees.get(), m_window.get());
        dialog->open();
        return dialog;
    }
    // Changes only the leader of the team at this index, with an empty string for none, and loads
    // again so that the controller knows it. Forms opened earlier are not touched, so call it
    // first.
    void setLeader(int teamIndex, const QString &leader)
    {
        // A copy, because the list entry it is read from is overwritten in the next statement.
        const Team old = m_screens->teamRepository->teams[teamIndex];
        m_screens->teamRepository->teams[teamIndex]
            = Team(old.id(), old.teamCode(), old.name(), old.description(), old.department(),
                leader.isEmpty() ? std::nullopt : std::optional<QString>(leader), old.isActive(),
                old.createdAt(), old.archivedAt());
        m_screens->load();
    }

private Q_SLOTS:
    void initTestCase() { testing::setUpScreens(); }
    void init()
    {
        m_screens = std::make_unique<testing::TeamScreens>();
        m_submitted = std::make_shared<Submissions>();
        m_window = std::make_unique<QWidget>();
        m_window->resize(1000, 800);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup()
    {
        // Saves still under way may finish while the dialogs exist. The longer of the two delays
        // counts: 60 ms and 0 ms give a wait of 180 ms.
        QTest::qWait(std::max({ m_submitted->delayMs, m_screens->teamRepository->delayMs }) * 3);
        // The window goes first and takes the dialogs with it, because they point to the
        // controllers in m_screens.
        m_window.reset();
        m_screens.reset();
    }

    void createBuildsATrimmedTeamAndCloses()
    {
        TeamFormDialog *form = openForm(std::nullopt);
        QCOMPARE(form->title(), u"Yeni ekip"_s);
        // A new team has no members yet, so there is nobody to choose and the field is left out.
        QVERIFY(!form->findChild<QComboBox *>(u"teamLeaderField"_s));
        FIND_CHILD(QLineEdit, name, form, u"teamNameField"_s);
        // The name field gets the focus by itself, possibly a little after the dialog opens, so
        // the check waits for it.
        QTRY_VERIFY(name->hasFocus());
        QTest::keyClicks(name, u"  Saha Ekibi  "_s);
        QTest::keyClicks(form->findChild<QLineEdit *>(u"teamDepartmentField"_s), u" Servis "_s);
        QTest::keyClicks(form->findChild<QPlainTextEdit *>(u"teamDescriptionField"_s), u" Gece "_s);
        form->findChild<QPushButton *>(u"teamSaveButton"_s)->click();
        QTRY_VERIFY(!form->isVisible());
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(m_submitted->teams.size(), 1);
        const Team &sent = m_submitted->teams.first();
        // A new team leaves the form without an id or a code.
        QCOMPARE(sent.id(), QString());
        QCOMPARE(sent.teamCode(), QString());
        QCOMPARE(sent.name(), u"Saha Ekibi"_s);
        QCOMPARE(sent.department(), u"Servis"_s);
        QCOMPARE(sent.description(), u"Gece"_s);
        QCOMPARE(sent.leaderEmployeeId(), std::nullopt);
        QVERIFY(sent.isActive());
        QVERIFY(!sent.isArchived());
        QVERIFY(sent.createdAt().isValid());
    }

    void createThroughTheController()
    {
        // With creating() the save runs through the controller to the fake repository. The
        // QPointer turns null if the controller is destroyed first, so the form does not keep a
        // dangling pointer.
        TeamFormDialog *form = openForm(std::nullopt,
            TeamFormDialog::creating(QPointer<TeamController>(m_screens->teams.get())));
        QTest::keyClicks(form->findChild<QLineEdit *>(u"teamNameField"_s), u"Gece Ekibi"_s);
        form->findChild<QPushButton *>(u"teamSaveButton"_s)->click();
        QTRY_VERIFY(!form->isVisible());
        QCOMPARE(m_screens->writes(), QStringList { u"teams.create(Gece Ekibi)"_s });
        QCOMPARE(m_screens->teams->teams().last().name(), u"Gece Ekibi"_s);
    }

    void blankNameIsRefusedUnderTheField()
    {
        TeamFormDialog *form = editForm(u"t2"_s);
        auto *name = form->findChild<QLineEdit *>(u"teamNameField"_s);
        // Spaces alone count as blank, since the name is trimmed.
        name->setText(u"   "_s);
        form->findChild<QPushButton *>(u"teamSaveButton"_s)->click();
        // The message belongs to the FormField that wraps the line edit, reached here as its
        // parent widget.
        auto *field = qobject_cast<FormField *>(name->parentWidget());
        QVERIFY(field);
        QCOMPARE(field->message(), u"Ekip adı zorunludur."_s);
        QVERIFY(form->isVisible());
        // The check comes before the save function is called, so nothing may have been recorded.
        QVERIFY(m_submitted->teams.isEmpty());
    }

    // The choices start with the entry for no leader, followed by members whose membership and
    // staff record are both active. A current leader outside that group gets an extra marked
    // entry, so that saving does not silently drop them.
    void leaderEntriesShowWhatASaveSends_data()
    {
        QTest::addColumn<int>("teamIndex");
        QTest::addColumn<QString>("leader");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("selected");
        const QString none = u"Lider atanmamış"_s;
        // t1 also has e3, who is inactive, and e4, whose membership ended. Neither is offered
        // here, while each gets the marked entry in a later row where they lead the team.
        QTest::newRow("leader among the active members")
            << 0 << u"e1"_s << QStringList { none, u"Ayşe Yılmaz"_s, u"Işık Demir"_s }
            << u"Ayşe Yılmaz"_s;
        QTest::newRow("no current members") << 2 << QString() << QStringList { none } << none;
        QTest::newRow("leader whose membership ended")
            << 0 << u"e4"_s
            << QStringList { none, u"Ayşe Yılmaz"_s, u"Işık Demir"_s,
                   u"Deniz Kaya (etkin üye değil)"_s }
            << u"Deniz Kaya (etkin üye değil)"_s;
        QTest::newRow("inactive leader") << 0 << u"e3"_s
                                         << QStringList { none, u"Ayşe Yılmaz"_s, u"Işık Demir"_s,
                                                u"Can Öz (etkin üye değil)"_s }
                                         << u"Can Öz (etkin üye değil)"_s;
        // ghost has no staff record and so no name; a placeholder stands in for it, yet the id
        // itself must still be sent on saving.
        QTest::newRow("leader unknown to the staff copy")
            << 1 << u"ghost"_s
            << QStringList { none, u"Deniz Kaya"_s, u"Bilinmeyen personel (etkin üye değil)"_s }
            << u"Bilinmeyen personel (etkin üye değil)"_s;
    }
    void leaderEntriesShowWhatASaveSends()
    {
        QFETCH(int, teamIndex);
        QFETCH(QString, leader);
        QFETCH(QStringList, entries);
        QFETCH(QString, selected);
        // Must run before the form opens, because editForm() takes the team as the controller
        // holds it at that moment.
        setLeader(teamIndex, leader);
        const QString teamId = m_screens->teamRepository->teams[teamIndex].id();
        TeamFormDialog *form = editForm(teamId);
        QCOMPARE(form->title(), u"Ekibi düzenle"_s);
        FIND_CHILD(QComboBox, box, form, u"teamLeaderField"_s);
        // Joined into one string, so that a mismatch prints the full lists.
        QCOMPARE(comboTexts(box).join(u" | "_s), entries.join(u" | "_s));
        QCOMPARE(box->currentText(), selected);
        // Saved without touching the leader box, so the team must come back with the same leader
        // it had, even one that is marked as no active member.
        form->findChild<QPushButton *>(u"teamSaveButton"_s)->click();
        QTRY_COMPARE(m_submitted->teams.size(), 1);
        const std::optional<QString> expected
            = leader.isEmpty() ? std::nullopt : std::optional<QString>(leader);
        QCOMPARE(m_submitted->teams.first().leaderEmployeeId(), expected);
        QCOMPARE(m_submitted->teams.first().id(), teamId);
    }

    void aChosenLeaderIsSent()
    {
        TeamFormDialog *form = editForm(u"t1"_s);
        auto *box = form->findChild<QComboBox *>(u"teamLeaderField"_s);
        choose(box, u"Işık Demir"_s);
        QCOMPARE(form->chosenLeader(), std::optional<QString>(u"e2"_s));
        // Going back to the first entry must clear the choice again, not keep e2.
        choose(box, u"Lider atanmamış"_s);
        QCOMPARE(form->chosenLeader(), std::nullopt);
        choose(box, u"Işık Demir"_s);
        form->findChild<QPushButton *>(u"teamSaveButton"_s)->click();
        QTRY_COMPARE(m_submitted->teams.size(), 1);
        QCOMPARE(m_submitted->teams.first().leaderEmployeeId(), std::optional<QString>(u"e2"_s));
        // Everything else comes from the edited team.
        const Team original = *m_screens->teams->teamById(u"t1"_s);
        // The form has no inputs for these values, so they show that an edit carries them over
        // instead of building a fresh team.
        QCOMPARE(m_submitted->teams.first().teamCode(), original.teamCode());
        QCOMPARE(m_submitted->teams.first().createdAt(), original.createdAt());
        QCOMPARE(m_submitted->teams.first().isActive(), original.isActive());
    }

    void failedSaveKeepsTheInputAndSaysWhy()
    {
        // Index 1 is t2, whose active member is e4. Leader e6 is therefore not one of its members,
        // the case that the validation error below describes.
        setLeader(1, u"e6"_s);
        m_screens->teamRepository->failures[u"teams.update"_s] = [] {
            throw TeamValidationException(FieldErrors {
                { u"leaderEmployeeId"_s, u"Ekip lideri aktif ekip üyesi olmalıdır."_s } });
        };
        TeamFormDialog *form = openForm(m_screens->teams->teamById(u"t2"_s),
            TeamFormDialog::updating(QPointer<TeamController>(m_screens->teams.get())));
        auto *name = form->findChild<QLineEdit *>(u"teamNameField"_s);
        name->setText(u"Işık Kurulum"_s);
        auto *save = form->findChild<QPushButton *>(u"teamSaveButton"_s);
        save->click();
        // The form shows the text of the field error after its own prefix, without the field name.
        QTRY_COMPARE(testing::shownMessage(),
            u"Ekip kaydedilemedi: Ekip lideri aktif ekip üyesi olmalıdır."_s);
        QCOMPARE(m_screens->writes(), QStringList { u"teams.update(t2)"_s });
        QVERIFY(form->isVisible());
        // The typed name has to survive the failure, so that the user need not enter it again.
        QCOMPARE(name->text(), u"Işık Kurulum"_s);
        QVERIFY(save->isEnabled());
        QCOMPARE(save->text(), u"Kaydet"_s);
    }

    void unknownOutcomeSaysSoAndSavesAgainOnlyAfterTheReload()
    {
        // A time-out leaves open whether the update was carried out, so the controller reloads
        // before it passes the failure on to the form.
        m_screens->teamRepository->failures[u"teams.update"_s]
            = [] { throw TimeoutFailure(u"Sunucu yanıt vermedi."_s, true); };
        TeamFormDialog *form = openForm(m_screens->teams->teamById(u"t2"_s),
            TeamFormDialog::updating(QPointer<TeamController>(m_screens->teams.get())));
        auto *save = form->findChild<QPushButton *>(u"teamSaveButton"_s);
        save->click();
        QVERIFY(!save->isEnabled());
        QTRY_VERIFY(testing::shownMessage().startsWith(u"İşlemin sonucu bilinmiyor"_s));
        // When the message appears the reload has already been made, so the next save starts from
        // current data; only then is the button enabled again.
        QVERIFY(m_screens->log->calls.contains(u"teams.getAll"_s));
        QVERIFY(save->isEnabled());
        QVERIFY(form->isVisible());
    }

    void savingLocksTheButtonsAndAnOutsideClickClosesWithoutAMessage()
    {
        m_submitted->delayMs = 60;
        // Thrown after the 60 ms, when the dialog has already been closed by the click below.
        m_submitted->failure = [] { throw HttpFailure(500); };
        TeamFormDialog *form = editForm(u"t2"_s);
        auto *save = form->findChild<QPushButton *>(u"teamSaveButton"_s);
        auto *cancel = form->findChild<QPushButton *>(u"teamCancelButton"_s);
        save->click();
        QVERIFY(form->isSaving());
        QCOMPARE(save->text(), u"Kaydediliyor"_s);
        QVERIFY(!save->isEnabled());
        QVERIFY(!cancel->isEnabled());
        // A second click on the locked button must not send the team again.
        save->click();
        // The dialog reaches beyond its visible card, and the point near its corner lies outside
        // the card. Such a click closes the form even during a save, although the cancel button is
        // locked.
        QTest::mouseClick(form, Qt::LeftButton, {}, QPoint(3, 3));
        QTRY_VERIFY(!form->isVisible());
        // Waits 120 ms, well past the 60 ms of the save, so that its failure has arrived before
        // the check that no message was shown.
        QTest::qWait(m_submitted->delayMs * 2);
        QCOMPARE(m_submitted->teams.size(), 1);
        QCOMPARE(testing::shownMessage(), QString());
    }

    void dialogsFollowTheWindowWhileOpen_data()
    {
        QTest::addColumn<bool>("memberDialog");
        QTest::newRow("form") << false;
        QTest::newRow("member") << true;
    }
    void dialogsFollowTheWindowWhileOpen()
    {
        QFETCH(bool, memberDialog);
        // Both dialogs share this base class. The cast gives the two branches of the conditional a
        // common pointer type.
        OutsideClickDialog *dialog = memberDialog
            ? static_cast<OutsideClickDialog *>(openMemberDialog(u"t1"_s))
            : editForm(u"t1"_s);
        QTRY_VERIFY(dialog->isVisible());
        const int wide = dialog->cardGeometry().width();
        QVERIFY(wide <= 480 + OutsideClickDialog::cardHorizontalPadding + 8);
        m_window->resize(380, 360);
        // In a window of 380 by 360 the card may take at most 348 by 328, which leaves 16 on each
        // side.
        QTRY_VERIFY(dialog->cardGeometry().width() <= 380 - 2 * 16);
        QTRY_VERIFY(dialog->cardGeometry().height() <= 360 - 2 * 16);
        QVERIFY(dialog->cardGeometry().left() >= 0);
        m_window->resize(1000, 800);
        // Shrinking must not be permanent: once there is room again, the card returns to its first
        // width.
        QTRY_COMPARE(dialog->cardGeometry().width(), wide);
    }

    void memberChoicesAreActiveNonMembers_data()
    {
        QTest::addColumn<QString>("teamId");
        QTest::addColumn<QStringList>("entries");
        // e4's membership of t1 ended: it is offered again; e3 is inactive, e5 archived.
        QTest::newRow("some members")
            << u"t1"_s << QStringList { u"Deniz Kaya · E4"_s, u"Fırat Şahin · E6"_s };
        QTest::newRow("everyone is a member already") << u"everyone"_s << QStringList {};
    }
    void memberChoicesAreActiveNonMembers()
    {
        QFETCH(QString, teamId);
        QFETCH(QStringList, entries);
        // Gives t2 a current membership for each employee who could otherwise be picked: e1, e2,
        // e4 and e6. With e3 inactive and e5 archived nobody is left, so the list is empty.
        if (teamId == u"everyone"_s) {
            teamId = u"t2"_s;
            m_screens->teamRepository->memberships[teamId]
                = { testing::joined(u"a"_s, u"e1"_s, 1), testing::joined(u"b"_s, u"e2"_s, 1),
                      testing::joined(u"c"_s, u"e4"_s, 1), testing::joined(u"d"_s, u"e6"_s, 1) };
            m_screens->load();
        }
        TeamMemberDialog *dialog = openMemberDialog(teamId);
        QCOMPARE(dialog->title(), u"Ekip üyesi ekle"_s);
        FIND_CHILD(QComboBox, box, dialog, u"teamMemberField"_s);
        QCOMPARE(comboTexts(box), entries);
        // Nothing is selected beforehand, so the add button stays locked until the user makes a
        // choice.
        QCOMPARE(box->currentIndex(), -1);
        FIND_CHILD(QPushButton, add, dialog, u"teamMemberAddButton"_s);
        QCOMPARE(add->text(), u"Üyeyi ekle"_s);
        QVERIFY(!add->isEnabled());
        add->click();
        // Gives a write started by mistake the chance to reach the log before the log is checked.
        QTest::qWait(10);
        QCOMPARE(m_screens->writes(), QStringList {});
    }

    void addingAMemberSendsOnceAndCloses()
    {
        m_screens->teamRepository->delayMs = 40;
        TeamMemberDialog *dialog = openMemberDialog(u"t1"_s);
        auto *box = dialog->findChild<QComboBox *>(u"teamMemberField"_s);
        auto *add = dialog->findChild<QPushButton *>(u"teamMemberAddButton"_s);
        auto *cancel = dialog->findChild<QPushButton *>(u"teamMemberCancelButton"_s);
        choose(box, u"Fırat Şahin · E6"_s);
        QVERIFY(add->isEnabled());
        add->click();
        // Checked straight after the click: label and locks must change before the answer arrives,
        // or the second click below would add e6 twice.
        QCOMPARE(add->text(), u"Ekleniyor"_s);
        QVERIFY(!add->isEnabled());
        QVERIFY(!cancel->isEnabled());
        add->click();
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(m_screens->writes(), QStringList { u"teams.addMember(t1,e6)"_s });
    }

    void failedAddKeepsTheChoiceAndSaysWhy()
    {
        // The key has no arguments, so the failure applies whichever employee is chosen.
        m_screens->teamRepository->failures[u"teams.addMember"_s] = [] {
            throw TeamMembershipException(u"Personelin bu ekipte zaten aktif üyeliği var."_s);
        };
        TeamMemberDialog *dialog = openMemberDialog(u"t1"_s);
        auto *box = dialog->findChild<QComboBox *>(u"teamMemberField"_s);
        auto *add = dialog->findChild<QPushButton *>(u"teamMemberAddButton"_s);
        choose(box, u"Deniz Kaya · E4"_s);
        add->click();
        QTRY_COMPARE(testing::shownMessage(),
            u"Ekip üyesi eklenemedi: Personelin bu ekipte zaten aktif üyeliği var."_s);
        QVERIFY(dialog->isVisible());
        // The dialog stays open with the same employee selected and the button usable, so the user
        // can try again or pick another one.
        QCOMPARE(box->currentText(), u"Deniz Kaya · E4"_s);
        QVERIFY(add->isEnabled());
        QCOMPARE(add->text(), u"Üyeyi ekle"_s);
    }
};

// The dialogs need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TestTeamDialogs)
#include "tst_team_dialogs.moc"
