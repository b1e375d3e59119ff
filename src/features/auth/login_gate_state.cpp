#include "features/auth/login_gate_state.h"

#include "core/utils/api_path.h"
#include "core/utils/coroutines.h"
#include "core/utils/detached.h"
#include "core/utils/failures.h"

#include <QLoggingCategory>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace tavrino {

// "tavrino.session": what the session operations did and why they failed; never a token, a
// password or an answer body. Off below warnings unless switched on.
Q_LOGGING_CATEGORY(sessionLog, "tavrino.session", QtWarningMsg)

namespace {

const QString kLoginFailed = u"Giriş başarısız. Bağlantıyı ve hesap bilgilerini kontrol edin."_s;
const QString kRenewFailed = u"Oturum doğrulanamadı. Tekrar giriş yapın."_s;
const QString kSwitchFailed = u"Şirket erişimi doğrulanamadı."_s;
const QString kLogoutFailed = u"Sunucuda oturum kapatılamadı. Tekrar deneyin."_s;
const QString kSessionEnded = u"Şirket oturumu sona erdi."_s;
const QString kSessionChanged = u"Şirket oturumu değişti."_s;

CallOptions withToken(const std::optional<QString> &token)
{
    CallOptions options;
    options.token = token;
    return options;
}

// Whether a failed call may have been acted on by the server: its request was written, or its
// answer came but did not decode. A refusal before sending, or an error status, is known not to.
bool mayHaveReachedServer(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ConnectionFailure &lost) {
        return lost.mayHaveReachedServer();
    } catch (const TimeoutFailure &late) {
        return late.mayHaveReachedServer();
    } catch (const FormatFailure &) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

LoginGateState::LoginGateState(
    TransportSettings settings, std::chrono::milliseconds renewInterval, QObject *parent)
    : QObject(parent)
    , m_transport(std::make_unique<HttpsTransport>(std::move(settings)))
    , m_renewInterval(renewInterval)
{
}

LoginGateState::~LoginGateState()
{
    dispose();
}

QList<CompanyChoice> LoginGateState::companyChoices() const
{
    return companyChoicesOf(m_memberships);
}

bool LoginGateState::isRenewalScheduled() const
{
    return m_renewTimer && m_renewTimer->isActive();
}

void LoginGateState::setBusy(bool busy)
{
    m_busy = busy;
    Q_EMIT changed();
}

QCoro::Task<void> LoginGateState::login()
{
    const Lifetime alive(this, &m_disposed);
    m_errorMessage.clear();
    setBusy(true);
    const QString email = m_email.trimmed();
    const QString password = m_password;
    qCDebug(sessionLog) << "signing in";

    bool failed = false;
    try {
        // Every awaited task is made in a statement of its own (core/utils/coroutines.h).
        CallOptions credentials;
        credentials.body = QJsonObject();
        credentials.body->insert(u"email"_s, email);
        credentials.body->insert(u"password"_s, password);
        auto signingIn = m_transport->call(u"POST"_s, u"login"_s, std::move(credentials));
        const JsonAnswer tokens = co_await std::move(signingIn);
        if (!alive)
            co_return;
        const QJsonObject pair = answerObject(tokens, u"login"_s);
        // The access token is kept as soon as it is known, so that a half-broken answer still
        // gets its session closed on the server below.
        m_accessToken = textMember(pair, u"accessToken"_s);
        m_refreshToken = textMember(pair, u"refreshToken"_s);

        auto reading = m_transport->call(u"GET"_s, u"me"_s, withToken(m_accessToken));
        const JsonAnswer me = co_await std::move(reading);
        if (!alive)
            co_return;
        m_memberships = membershipsOf(me);
        if (m_memberships.isEmpty())
            throw StateFailure(u"Kullanıcının şirket üyeliği yok."_s);

        auto selecting = selectCompany(companyIdOf(m_memberships.first()));
        co_await std::move(selecting);
        if (!alive)
            co_return;
        startRenewal();
        qCDebug(sessionLog).noquote() << "signed in: company" << m_companyId << "role" << m_role
                                      << m_permissions.size() << "permissions";
    } catch (...) {
        failed = true;
        qCDebug(sessionLog).noquote() << "sign-in failed:" << failureText(std::current_exception());
    }
    if (!alive)
        co_return;

    if (failed) {
        if (const std::optional<QString> token = m_accessToken) {
            try {
                auto closing = m_transport->call(u"POST"_s, u"logout"_s, withToken(token));
                co_await std::move(closing);
            } catch (...) {
            }
            if (!alive)
                co_return;
        }
        forgetSession();
        m_errorMessage = kLoginFailed;
    }
    m_password.clear();
    setBusy(false);
}

QCoro::Task<void> LoginGateState::selectCompany(QString companyId)
{
    const Lifetime alive(this, &m_disposed);
    const QString path = ApiPath::company(companyId).add(u"context").toString();
    auto reading = m_transport->call(u"GET"_s, path, withToken(m_accessToken));
    const JsonAnswer answer = co_await std::move(reading);
    if (!alive)
        co_return;

    const QJsonObject context = answerObject(answer, u"context"_s);
    const QSet<QString> names = contextPermissionsOf(context);
    // Permissions first, then the role, then the company: a bad role fails with the new
    // permissions already in place, and every caller clears the session then.
    m_permissions = names;
    m_role = textMember(context, u"role"_s);
    m_companyId = companyId;
}

QCoro::Task<SessionTokens> LoginGateState::refreshTokens()
{
    CallOptions options;
    options.body = QJsonObject();
    options.body->insert(u"refreshToken"_s, m_refreshToken.value_or(QString()));
    auto refreshing = m_transport->call(u"POST"_s, u"refresh"_s, std::move(options));
    const JsonAnswer answer = co_await std::move(refreshing);
    co_return sessionTokensOf(answer, u"refresh"_s);
}

QCoro::Task<void> LoginGateState::renew()
{
    if (m_disposed || m_busy || !m_refreshToken) {
        if (m_busy)
            qCDebug(sessionLog) << "renewal tick skipped: another session operation runs";
        co_return;
    }
    const Lifetime alive(this, &m_disposed);
    setBusy(true);

    bool failed = false;
    try {
        auto refreshing = refreshTokens();
        const SessionTokens pair = co_await std::move(refreshing);
        if (!alive)
            co_return;
        m_accessToken = pair.accessToken;
        m_refreshToken = pair.refreshToken;
        auto selecting = selectCompany(m_companyId);
        co_await std::move(selecting);
        if (!alive)
            co_return;
        qCDebug(sessionLog).noquote()
            << "renewed: role" << m_role << m_permissions.size() << "permissions";
    } catch (...) {
        failed = true;
        qCDebug(sessionLog).noquote()
            << "renewal failed, signing out:" << failureText(std::current_exception());
    }
    if (!alive)
        co_return;
    endSessionOperation(failed, kRenewFailed);
}

QCoro::Task<void> LoginGateState::switchCompany(std::optional<QString> companyId)
{
    if (m_disposed || m_busy || !companyId)
        co_return;
    const Lifetime alive(this, &m_disposed);
    setBusy(true);

    bool failed = false;
    try {
        auto selecting = selectCompany(*companyId);
        co_await std::move(selecting);
        qCDebug(sessionLog).noquote() << "switched to company" << *companyId;
    } catch (...) {
        failed = true;
        qCDebug(sessionLog).noquote()
            << "company switch failed, signing out:" << failureText(std::current_exception());
    }
    if (!alive)
        co_return;
    endSessionOperation(failed, kSwitchFailed);
}

QCoro::Task<void> LoginGateState::logout()
{
    if (m_disposed)
        co_return;
    const Lifetime alive(this, &m_disposed);
    m_errorMessage.clear();
    setBusy(true);

    bool failed = false;
    bool endedOnServer = false;
    bool loggingOut = false;
    try {
        if (m_refreshToken) {
            auto refreshing = refreshTokens();
            const SessionTokens pair = co_await std::move(refreshing);
            if (!alive)
                co_return;
            m_accessToken = pair.accessToken;
            m_refreshToken = pair.refreshToken;
        }
        loggingOut = true;
        auto closing = m_transport->call(u"POST"_s, u"logout"_s, withToken(m_accessToken));
        co_await std::move(closing);
        if (!alive)
            co_return;
        forgetSession();
        qCDebug(sessionLog) << "signed out";
    } catch (const HttpFailure &failure) {
        // A 401 to the renewal or the logout means the server holds no session for these tokens
        // any more, typically because an earlier sign-out went through and only its answer was
        // lost. Keeping the session would leave the user unable ever to sign out.
        endedOnServer = failure.statusCode() == 401;
        failed = !endedOnServer;
        qCDebug(sessionLog).noquote() << "sign-out answered" << failure.message()
                                      << (endedOnServer ? "(session already ended)" : "");
    } catch (...) {
        // A logout the server may have carried out has ended the session there: the token is
        // dead, and using it again would count as a use after sign-out.
        endedOnServer = loggingOut && mayHaveReachedServer(std::current_exception());
        failed = !endedOnServer;
        qCDebug(sessionLog).noquote()
            << "sign-out failed:" << failureText(std::current_exception())
            << (endedOnServer ? "(it may have reached the server: signed out)" : "");
    }
    if (!alive)
        co_return;
    if (endedOnServer)
        forgetSession();
    // A failed sign-out keeps the session open, with the renewed pair if the refresh went through.
    if (failed)
        m_errorMessage = kLogoutFailed;
    setBusy(false);
}

void LoginGateState::endSessionOperation(bool failed, const QString &failureMessage)
{
    // A renewal or company switch that failed closes the session and says why on the sign-in card.
    if (failed) {
        forgetSession();
        m_errorMessage = failureMessage;
    }
    setBusy(false);
}

void LoginGateState::clearSession()
{
    forgetSession();
    if (!m_disposed)
        Q_EMIT changed();
}

void LoginGateState::stopRenewal()
{
    // Later, not now: this may run inside the timer's own tick.
    if (m_renewTimer) {
        m_renewTimer->stop();
        m_renewTimer->deleteLater();
        m_renewTimer = nullptr;
    }
}

void LoginGateState::forgetSession()
{
    stopRenewal();
    m_accessToken.reset();
    m_refreshToken.reset();
    m_companyId.clear();
    m_role.clear();
    m_memberships.clear();
    m_permissions.clear();
}

void LoginGateState::startRenewal()
{
    stopRenewal();
    // Periodic from the sign-in: a renewal does not re-arm it, and a tick that falls while another
    // session operation runs is skipped, not made up.
    m_renewTimer = new QTimer(this);
    m_renewTimer->setObjectName(u"renewTimer"_s);
    // Precise, so that the ticks keep to the sign-in's rhythm instead of drifting by a coarse
    // timer's few per cent.
    m_renewTimer->setTimerType(Qt::PreciseTimer);
    m_renewTimer->setInterval(m_renewInterval);
    connect(m_renewTimer, &QTimer::timeout, this, [this] { runDetached(renew()); });
    m_renewTimer->start();
}

QCoro::Task<void> LoginGateState::changeOwnPassword(QString currentPassword, QString newPassword)
{
    if (!m_accessToken)
        throw StateFailure(u"Oturum kapalı."_s);
    CallOptions options = withToken(m_accessToken);
    options.body = QJsonObject();
    options.body->insert(u"currentPassword"_s, currentPassword);
    options.body->insert(u"newPassword"_s, newPassword);
    auto changing = m_transport->call(u"POST"_s, u"change-password"_s, std::move(options));
    co_await std::move(changing);
    qCDebug(sessionLog) << "own password changed";
}

void LoginGateState::dispose()
{
    if (m_disposed)
        return;
    // Marked first: closing the transport resumes every waiting operation at once, and each of
    // them must see that the state is gone.
    m_disposed = true;
    stopRenewal();
    m_email.clear();
    m_password.clear();
    m_transport->close();
}

bool LoginGateState::binds(const QString &companyId, const QString &permission) const
{
    return !m_disposed && !m_companyId.isEmpty() && m_companyId == companyId
        && m_accessToken.has_value() && m_permissions.contains(permission);
}

ApiRequest LoginGateState::requestFor(const QString &companyId, const QString &permission)
{
    return boundRequest(this, companyId, permission);
}

BinaryRequest LoginGateState::binaryRequestFor(const QString &companyId, const QString &permission)
{
    return boundBinaryRequest(this, companyId, permission);
}

ApiRequest LoginGateState::boundRequest(
    QPointer<LoginGateState> gate, QString companyId, QString permission)
{
    return ApiRequest([gate, companyId, permission](
                          QString method, QString path, std::optional<QJsonObject> body) {
        return boundCall(
            gate, companyId, permission, std::move(method), std::move(path), std::move(body));
    });
}

BinaryRequest LoginGateState::boundBinaryRequest(
    QPointer<LoginGateState> gate, QString companyId, QString permission)
{
    return BinaryRequest([gate, companyId, permission](QString path, QString accept) {
        return boundBytes(gate, companyId, permission, std::move(path), std::move(accept));
    });
}

QCoro::Task<JsonAnswer> LoginGateState::boundCall(QPointer<LoginGateState> gate, QString companyId,
    QString permission, QString method, QString path, std::optional<QJsonObject> body)
{
    if (!gate || !gate->binds(companyId, permission))
        throw StateFailure(kSessionEnded);
    // The token is read now, so a call made after a renewal carries the new one.
    CallOptions options = withToken(gate->m_accessToken);
    options.authPath = false;
    options.body = std::move(body);
    auto calling = gate->m_transport->call(std::move(method), std::move(path), std::move(options));
    JsonAnswer answer = co_await std::move(calling);
    if (!gate || !gate->binds(companyId, permission))
        throw StateFailure(kSessionChanged);
    co_return answer;
}

QCoro::Task<QByteArray> LoginGateState::boundBytes(QPointer<LoginGateState> gate, QString companyId,
    QString permission, QString path, QString accept)
{
    if (!gate || !gate->binds(companyId, permission))
        throw StateFailure(kSessionEnded);
    auto fetching
        = gate->m_transport->callBytes(std::move(path), std::move(accept), gate->m_accessToken);
    co_return co_await std::move(fetching);
}

} // namespace tavrino
