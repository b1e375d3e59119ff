// The built Linux program started as a user starts it, offscreen, beside stand-in application
// libraries: what the library's entry point gets, when the window shows, and how the program
// ends when the library is missing, lacks the entry point or fails.
#include "app/host_entry.h"
#include "host/core/app_entry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// The host calls the client's entry point through its own declaration of it: they must agree.
static_assert(std::is_same_v<decltype(&tavrino_app_main), tavrino::host::AppEntry>);

namespace {

// Compared with a whole line of the error output, so it must match the host's text to the letter.
const QString kMessage = u"Failed to create view controller."_s;

// Where the stand-in library is put.
enum class Placement { BesideTheProgram, InTheWorkingDirectoryOnly, Nowhere };

struct Run {
    // Stays -1 when the set-up fails or the program does not finish, which matches neither the 0
    // nor the 1 the tests expect.
    int exitCode = -1;
    QList<QByteArray> out;
    QByteArray err;
};

// Permissions are set only after a successful copy, and the owner's execute bit is added so that
// the copy can be started. QFile::copy does not overwrite, so the target must not exist yet.
bool copyExecutable(const QString &from, const QString &to)
{
    return QFile::copy(from, to)
        && QFile::setPermissions(to, QFile::permissions(from) | QFile::ExeOwner);
}

} // namespace

Q_DECLARE_METATYPE(Placement)

class TestQtHost : public QObject {
    Q_OBJECT

private:
    // Builds a fresh folder with the program in bin and runs it from work, so that its own folder
    // and the working directory differ. The folder is deleted on return, by which time the process
    // has ended.
    Run start(const QString &library, Placement placement, const QStringList &arguments)
    {
        QTemporaryDir root;
        if (!root.isValid())
            return {};
        QDir(root.path()).mkpath(u"bin"_s);
        QDir(root.path()).mkpath(u"work"_s);
        const QString program = root.filePath(u"bin/tavrino-manager"_s);
        if (!copyExecutable(QStringLiteral(TAVRINO_HOST_PROGRAM), program))
            return {};
        // For Nowhere this path is worked out but not used: no data folder is made.
        const QString dataFolder = placement == Placement::BesideTheProgram
            ? root.filePath(u"bin/data"_s)
            : root.filePath(u"work/data"_s);
        if (placement != Placement::Nowhere) {
            QDir().mkpath(dataFolder);
            if (!QFile::copy(library, dataFolder + u"/libapp.so"_s))
                return {};
        }

        QProcess process;
        process.setWorkingDirectory(root.filePath(u"work"_s));
        process.start(program, arguments);
        // Also returns false when the program could not be started. After kill the second wait
        // lets the process end before its folder is removed.
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return {};
        }
        Run run;
        // A crash is reported as -2, so its signal number cannot pass for an exit code.
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        run.out = process.readAllStandardOutput().split('\n');
        // Output that ends in a line break leaves an empty last piece, and no output at all gives
        // one empty piece. Removing it makes "no output" equal to an empty list.
        if (!run.out.isEmpty() && run.out.last().isEmpty())
            run.out.removeLast();
        run.err = process.readAllStandardError();
        return run;
    }

private Q_SLOTS:
    void handsTheArgumentsOnAndShowsOnceAfterTheBuild()
    {
        // The empty argument must arrive as an argument of its own. The last three are options
        // that a Qt application normally takes out of its argument list; here they have to reach
        // the library unchanged.
        const QStringList arguments { u"plain"_s, u"two words"_s, u"İşçi Ğüşöç"_s, QString(),
            u"-platform"_s, u"xcb"_s, u"-style=fusion"_s };
        const Run run = start(QStringLiteral(FIXTURE_ECHO), Placement::BesideTheProgram, arguments);
        QCOMPARE(run.exitCode, 0);
        // The order matters: the window is still hidden when the entry point is called, and the
        // "shown" line comes last and once.
        const QList<QByteArray> expected {
            "application 1",
            "visible-at-entry 0",
            "arg plain",
            "arg two words",
            "arg \xC4\xB0\xC5\x9F\xC3\xA7i \xC4\x9E\xC3\xBC\xC5\x9F\xC3\xB6\xC3\xA7",
            "arg ",
            "arg -platform",
            "arg xcb",
            "arg -style=fusion",
            "argv-end 1",
            "shown manager 1280x720 content-fills 1 normal 1",
        };
        QCOMPARE(run.out, expected);
        QVERIFY2(!run.err.contains(kMessage.toUtf8()), run.err.constData());
    }

    void endsWithOneAndTheMessageWithoutAUsableLibrary_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<Placement>("placement");
        QTest::addColumn<QList<QByteArray>>("out");

        QTest::newRow("no library") << QString() << Placement::Nowhere << QList<QByteArray>();
        QTest::newRow("no entry point") << QStringLiteral(FIXTURE_NO_ENTRY)
                                        << Placement::BesideTheProgram << QList<QByteArray>();
        // The "entry called" line proves that the library was loaded and its function ran, which
        // sets this case apart from a failed load.
        QTest::newRow("entry point fails")
            << QStringLiteral(FIXTURE_FAILING) << Placement::BesideTheProgram
            << QList<QByteArray> { "entry called" };
        // The file exists under the right name but is source text, so the failure comes from
        // loading it and not from finding it.
        QTest::newRow("not a library") << QStringLiteral(TAVRINO_HOST_SOURCE_FILE)
                                       << Placement::BesideTheProgram << QList<QByteArray>();
        // A "data" folder in the working directory is not the program's.
        QTest::newRow("data only in the working directory")
            << QStringLiteral(FIXTURE_ECHO) << Placement::InTheWorkingDirectoryOnly
            << QList<QByteArray>();
    }

    void endsWithOneAndTheMessageWithoutAUsableLibrary()
    {
        QFETCH(QString, library);
        QFETCH(Placement, placement);
        QFETCH(QList<QByteArray>, out);
        const Run run = start(library, placement, { u"plain"_s });
        // Exactly 1: a crash (-2) or a failed set-up (-1) does not count as the expected end.
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, out);
        // Looks for the message as a complete line, so other lines in the error output do not
        // matter.
        const QList<QByteArray> errLines = run.err.split('\n');
        QVERIFY2(errLines.contains(kMessage.toUtf8()), run.err.constData());
        QVERIFY(run.err.endsWith('\n'));
    }
};

// The test process needs no windows of its own, only the core application; the window belongs to
// the started program.
QTEST_GUILESS_MAIN(TestQtHost)
#include "tst_qt_host.moc"
