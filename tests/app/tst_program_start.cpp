// The program started as the host starts it, beside the real application library: its window
// holds the whole sign-in card in the theme, and the program ends cleanly once the loop ends.
#include "core/theme/app_theme.h"
#include "host/linux/qt_host.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

int g_testResult = -1;

bool containsColour(const QImage &image, QColor colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() == 255 && std::abs(pixel.red() - colour.red()) < 8
                && std::abs(pixel.green() - colour.green()) < 8
                && std::abs(pixel.blue() - colour.blue()) < 8)
                return true;
        }
    }
    return false;
}

} // namespace

class TestProgramStart : public QObject {
    Q_OBJECT

private:
    QWidget *m_window = nullptr;
    QWidget *m_gate = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        QCOMPARE(windows.size(), 1);
        m_window = windows.first();
        QTRY_VERIFY(m_window->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // The host's copy of the client is not this test's: its widgets are found by name.
        m_gate = m_window->findChild<QWidget *>(u"loginGate"_s);
        QVERIFY(m_gate);
        QCOMPARE(m_gate->metaObject()->className(), "tavrino::LoginGate");
    }

    void firstWindowIsTheSignInCard()
    {
        QCOMPARE(m_window->windowTitle(), u"manager"_s);
        QCOMPARE(m_window->size(), QSize(1280, 720));
        QCOMPARE(m_gate->windowTitle(), u"Tavrino Manager"_s);
        QCOMPARE(m_gate->geometry(), m_window->rect());
        QVERIFY(m_window->findChild<QWidget *>(u"signInForm"_s)->isVisible());
        QCOMPARE(m_window->findChild<QLabel *>(u"signInTitle"_s)->text(), u"Tavrino"_s);
        QVERIFY(m_window->findChild<QLineEdit *>(u"emailField"_s)->isVisible());
        QVERIFY(m_window->findChild<QLineEdit *>(u"passwordField"_s)->isVisible());
        QCOMPARE(m_window->findChild<QPushButton *>(u"signInButton"_s)->text(), u"Giriş yap"_s);
        QCOMPARE(
            QApplication::palette().color(QPalette::Window), QColor::fromRgba(palette::background));

        // The shield is traced from the icon font without the font database.
        const QImage shield = m_window->findChild<QLabel *>(u"signInShield"_s)->pixmap().toImage();
        QVERIFY(!shield.isNull());
        QVERIFY(containsColour(shield, QColor::fromRgba(palette::teal)));
    }

    void cleanupTestCase()
    {
        // Ending the loop ends the program, through the joins of the start's helper threads.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
};

// Runs the checks inside the program's own event loop once it turns.
static void startChecks()
{
    QTimer::singleShot(0, qApp, [] {
        TestProgramStart test;
        g_testResult = QTest::qExec(&test);
    });
}
Q_COREAPP_STARTUP_FUNCTION(startChecks)

int main(int argc, char **argv)
{
    const int code = tavrino::host::runQtHost(argc, argv);
    if (code != 0)
        return code;
    return g_testResult == 0 ? 0 : 1;
}

#include "tst_program_start.moc"
