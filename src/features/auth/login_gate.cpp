/*
 * Shows either the sign-in form or the session view, following the login state. The state's
 * changed signal leads to refresh, which picks the page, fills the session bar and message, and
 * builds or drops the shell. The shell is tied to a key made from company, role and permissions,
 * and a different key replaces it whole. The bar's signals lead back to the state or open the
 * password dialog.
 */
#include "features/auth/login_gate.h"

#include "core/navigation/page_navigator.h"
#include "core/theme/app_theme.h"
#include "core/utils/detached.h"
#include "core/widgets/input_blocker.h"
#include "features/auth/change_password_dialog.h"
#include "features/auth/login_gate_state.h"
#include "features/auth/session_bar.h"
#include "features/auth/sign_in_form.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavrino {

LoginGate::LoginGate(LoginGateState *state, ShellFactory shellFactory, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_shellFactory(std::move(shellFactory))
{
    setObjectName(u"loginGate"_s);
    // A state without a parent becomes the gate's own. One that has a parent stays with its owner,
    // and the destructor then does not dispose it.
    if (state && !state->parent())
        state->setParent(this);

    m_views = new QStackedWidget(this);
    m_views->setObjectName(u"gateViews"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_views);

    m_signIn = new SignInForm(state, m_views);
    m_views->addWidget(m_signIn);

    // Only the page's frame now: its bar, message and content are built when a session first
    // opens, so that the first window shows without them.
    m_sessionView = new QWidget(m_views);
    m_sessionView->setObjectName(u"sessionView"_s);
    auto *column = new QVBoxLayout(m_sessionView);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_views->addWidget(m_sessionView);

    if (state)
        connect(state, &LoginGateState::changed, this, &LoginGate::refresh);

    // Picks the first page without waiting for a signal; with no state this shows the sign-in
    // form.
    refresh();
}

LoginGate::~LoginGate()
{
    // The shell goes before the session, so that nothing below it outlives it; an owned state is
    // disposed while the gate is still whole, so that late answers find it closed.
    dropShell();
    if (m_state && m_state->parent() == this)
        m_state->dispose();
}

QWidget *LoginGate::shell() const
{
    return m_shell.data();
}

void LoginGate::refresh()
{
    m_signIn->refresh();
    if (!m_state || !m_state->isOpen()) {
        // The pages belong to the closed session, so they go before the form appears.
        dropShell();
        m_views->setCurrentWidget(m_signIn);
        return;
    }

    // Has to come first: the bar, message and content used below do not exist until its first
    // call.
    buildSessionView();
    const bool busy = m_state->isBusy();
    m_bar->setSession(m_state->companyChoices(), m_state->companyId(), busy);

    const QString &message = m_state->errorMessage();
    m_message->setText(message);
    m_message->setAccessibleName(message);
    m_message->setVisible(!message.isEmpty());

    if (m_state->permissions().contains(u"dashboard"_s)) {
        showShell();
        m_content->setCurrentWidget(m_shellArea);
    } else {
        dropShell();
        const QString text = u"Rol: "_s + m_state->role()
            + u" — Yetkili modüller henüz API entegrasyonu bekliyor."_s;
        m_roleText->setText(text);
        m_roleText->setAccessibleName(text);
        m_content->setCurrentWidget(m_roleText);
    }
    m_blocker->setBlocking(busy);
    m_views->setCurrentWidget(m_sessionView);
}

// Runs its body once, with m_bar as the mark that it has been done; later calls return at once.
void LoginGate::buildSessionView()
{
    if (m_bar)
        return;
    auto *column = static_cast<QVBoxLayout *>(m_sessionView->layout());
    m_bar = new SessionBar(m_sessionView);
    column->addWidget(m_bar);

    m_message = new QLabel(m_sessionView);
    m_message->setObjectName(u"sessionMessage"_s);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setContentsMargins(12, 8, 12, 8);
    m_message->hide();
    column->addWidget(m_message);

    m_content = new QStackedWidget(m_sessionView);
    m_content->setObjectName(u"sessionContent"_s);
    column->addWidget(m_content, 1);

    m_roleText = new QLabel(m_content);
    m_roleText->setObjectName(u"roleText"_s);
    m_roleText->setTextFormat(Qt::PlainText);
    m_roleText->setAlignment(Qt::AlignCenter);
    m_roleText->setWordWrap(true);
    m_content->addWidget(m_roleText);

    m_shellArea = new QWidget(m_content);
    m_shellArea->setObjectName(u"shellArea"_s);
    auto *shellLayout = new QVBoxLayout(m_shellArea);
    shellLayout->setContentsMargins(0, 0, 0, 0);
    m_content->addWidget(m_shellArea);
    // Put in no layout, as it has to lie over the shell; showShell raises it after adding a
    // navigator.
    m_blocker = new InputBlocker(m_shellArea);

    connect(m_bar, &SessionBar::companyChosen, this, [this](const QString &companyId) {
        if (m_state)
            runDetached(m_state->switchCompany(companyId));
    });
    connect(m_bar, &SessionBar::changePasswordRequested, this,
        [this] { runDetached(openChangePasswordDialog()); });
    connect(m_bar, &SessionBar::logoutRequested, this, [this] {
        if (m_state && !m_state->isBusy())
            runDetached(m_state->logout());
    });
}

void LoginGate::showShell()
{
    // A busy or message change can also lead here. While the key stays equal the open pages are
    // kept; a different key rebuilds the shell.
    const QString key = shellKey(m_state->companyId(), m_state->role(), m_state->permissions());
    if (m_navigator && key == m_shellKey)
        return;
    dropShell();
    // Set after dropShell, which clears it. If no shell comes of it, m_navigator stays null and
    // the next refresh tries again despite the equal key.
    m_shellKey = key;
    if (!m_shellFactory)
        return;

    // The request functions capture the company id by value, so a shell keeps asking for the
    // company it was built for. The QPointer turns null if the state goes away before they are
    // called.
    const QPointer<LoginGateState> state(m_state);
    const QString companyId = m_state->companyId();
    ShellSession session { companyId, m_state->role(), m_state->permissions(),
        [state, companyId](const QString &permission) {
            return LoginGateState::boundRequest(state, companyId, permission);
        },
        [state, companyId](const QString &permission) {
            return LoginGateState::boundBinaryRequest(state, companyId, permission);
        } };
    QWidget *shell = m_shellFactory(session, m_shellArea);
    if (!shell)
        return;
    m_shell = shell;
    m_navigator = new PageNavigator(shell, m_shellArea);
    m_navigator->setObjectName(u"shellNavigator"_s);
    m_shellArea->layout()->addWidget(m_navigator);
    // A layout shows a new child only on a later turn of the event loop; show it now.
    m_navigator->show();
    // The new navigator is stacked above its older siblings, so the blocker has to go back on top
    // to cover it.
    m_blocker->raise();
}

void LoginGate::dropShell()
{
    m_shellKey.clear();
    // Deleting the navigator deletes the shell with every page, controller and list below it.
    delete m_navigator.data();
    // If the shell went with the navigator, its guarded pointer is null by now and this does
    // nothing.
    delete m_shell.data();
}

QCoro::Task<void> LoginGate::openChangePasswordDialog()
{
    return ChangePasswordDialog::run(this, m_state);
}

} // namespace tavrino
