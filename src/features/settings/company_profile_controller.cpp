/*
 * Loads and saves the company profile, its logo and the user accounts, and reports through
 * signals. The public methods start detached coroutines; the five actions first claim one shared
 * saving flag in beginAction(), and endAction() releases it. runLoad() gathers its answers in
 * locals and stores them together at the end. Upload, user creation and user activation run it
 * again after success, so their changes come back from the server. Errors of loading, saving and
 * uploading go to m_errorText, those of the user actions to a notice.
 */
#include "features/settings/company_profile_controller.h"

#include "core/utils/detached.h"
#include "core/utils/failures.h"
#include "features/settings/company_profile_gateway.h"
#include "features/settings/logo_file.h"

using namespace Qt::StringLiterals;

namespace tavrino {

// Every coroutine here holds its own reference to the gateway and asks its Lifetime after each
// suspension: the page, and with it this controller, may be gone when an answer arrives. The
// rules of core/utils/coroutines.h apply.

CompanyProfileController::CompanyProfileController(
    std::shared_ptr<CompanyProfileGateway> gateway, QObject *parent)
    : QObject(parent)
    , m_gateway(std::move(gateway))
{
}

CompanyProfileController::~CompanyProfileController() = default;

bool CompanyProfileController::hasUsers() const
{
    return m_gateway->hasUsers();
}

void CompanyProfileController::load()
{
    runDetached(runLoad());
}

void CompanyProfileController::saveProfile(const CompanyProfile &profile)
{
    // The flag is claimed before the coroutine starts, so a second click during a save is dropped,
    // not queued.
    if (beginAction(true))
        runDetached(runSave(profile));
}

void CompanyProfileController::uploadLogo(const QString &path)
{
    const QString trimmed = path.trimmed();
    // Checked before beginAction(), so a blank path neither claims the flag nor clears an error on
    // show.
    if (trimmed.isEmpty())
        return;
    if (beginAction(true))
        runDetached(runUpload(trimmed));
}

void CompanyProfileController::createUser(
    const QString &email, const QString &password, const QString &role)
{
    // The error text is left alone, as a failure here is told by a notice. A success still clears
    // it through the reload.
    if (beginAction(false))
        runDetached(runCreateUser(email, password, role));
}

void CompanyProfileController::resetUserPassword(const QString &userId, const QString &newPassword)
{
    if (beginAction(false))
        runDetached(runResetPassword(userId, newPassword));
}

void CompanyProfileController::setUserActive(const QString &userId, bool isActive)
{
    if (beginAction(false))
        runDetached(runSetUserActive(userId, isActive));
}

// Returns false while another action runs, and the caller must then start nothing. After true, the
// started coroutine has to reach endAction() while the controller lives, or further actions stay
// blocked.
bool CompanyProfileController::beginAction(bool clearError)
{
    if (m_saving)
        return false;
    m_saving = true;
    if (clearError)
        m_errorText.clear();
    Q_EMIT changed();
    return true;
}

void CompanyProfileController::endAction()
{
    m_saving = false;
    Q_EMIT changed();
}

QCoro::Task<void> CompanyProfileController::runLoad()
{
    const Lifetime alive(this);
    const std::shared_ptr<CompanyProfileGateway> gateway = m_gateway;
    // With two loads under way, the newer ticket wins: if load 1 answers after load 2 has begun,
    // its results are dropped and load 2 clears m_loading.
    const quint64 ticket = m_loads.begin();
    m_loading = true;
    m_errorText.clear();
    Q_EMIT changed();

    std::optional<CompanyProfile> profile;
    QString failure;
    QByteArray logo;
    QList<CompanyUserAccount> users;
    try {
        QCoro::Task<QJsonObject> call = gateway->getProfile();
        const QJsonObject answer = co_await std::move(call);
        profile = CompanyProfile::fromJson(answer);
    } catch (const std::exception &e) {
        failure = failureText(e);
    }
    // Checked before the next request, so a controller that is gone causes no further calls.
    if (!alive)
        co_return;
    if (profile && profile->hasLogo()) {
        // Without the picture the page shows its building icon; that is no failure of the load.
        try {
            QCoro::Task<QByteArray> call = gateway->getLogoBytes();
            logo = co_await std::move(call);
        } catch (...) {
            logo.clear();
        }
        if (!alive)
            co_return;
    }
    if (profile && gateway->hasUsers()) {
        // Like the logo, the user list is optional: a failure leaves it empty and the profile is
        // still shown.
        try {
            QCoro::Task<QList<QJsonObject>> call = gateway->listUsers();
            const QList<QJsonObject> items = co_await std::move(call);
            // If one item throws, the users read before it are dropped too, so no partial list
            // appears.
            for (const QJsonObject &item : items)
                users.append(CompanyUserAccount::fromJson(item));
        } catch (...) {
            users.clear();
        }
    }
    // An outdated load leaves without touching m_loading, which belongs to the newest one by now.
    if (!alive || !m_loads.isNewest(ticket))
        co_return;

    // All three members are set before profileLoaded(), so a slot sees profile, logo and users of
    // the same load. After a failure the earlier ones stay, and the error text is set beside them.
    if (profile) {
        m_profile = *profile;
        m_logoBytes = logo;
        m_users = users;
        Q_EMIT profileLoaded();
    } else {
        m_errorText = failure;
    }
    m_loading = false;
    Q_EMIT changed();
}

// Each action ends its saving flag itself, after a reload it started, if any; a failure of the
// call is worded for the error line or a notice once the controller is known to be still there.

QCoro::Task<void> CompanyProfileController::runSave(CompanyProfile profile)
{
    // The profile is taken by value and so lives in the coroutine's frame; a reference to the
    // caller's object might dangle after the first suspension.
    const Lifetime alive(this);
    const std::shared_ptr<CompanyProfileGateway> gateway = m_gateway;
    std::optional<QString> failure;
    try {
        QCoro::Task<QJsonObject> call = gateway->updateProfile(profile.toBody());
        // The answer is not used and no reload follows, so m_profile stays as last loaded.
        co_await std::move(call);
    } catch (const std::exception &e) {
        failure = failureText(e);
    }
    if (!alive)
        co_return;
    if (failure)
        m_errorText = u"Kaydedilemedi: "_s + *failure;
    else
        Q_EMIT notice(u"Firma profili güncellendi."_s);
    endAction();
}

QCoro::Task<void> CompanyProfileController::runUpload(QString path)
{
    const Lifetime alive(this);
    const std::shared_ptr<CompanyProfileGateway> gateway = m_gateway;
    std::optional<QString> failure;
    try {
        // Read inside the try, so a file that cannot be taken is reported just like a failed call.
        const QByteArray bytes = readLogoFile(path);
        // Base64 is pure ASCII, so Latin-1 converts it without loss; 3 bytes become 4 characters.
        QCoro::Task<QJsonObject> call = gateway->uploadLogo(QString::fromLatin1(bytes.toBase64()));
        co_await std::move(call);
    } catch (const std::exception &e) {
        failure = failureText(e);
    }
    if (!alive)
        co_return;
    if (failure) {
        m_errorText = u"Logo yüklenemedi: "_s + *failure;
    } else {
        Q_EMIT logoUploaded();
        QCoro::Task<void> reload = runLoad();
        // Waiting keeps the saving flag set until the new logo is loaded. runLoad() catches the
        // failure of its own calls, so the notice follows even if the reload failed, with that
        // error in m_errorText.
        co_await std::move(reload);
        // The reload suspends as well, so the earlier check no longer holds.
        if (!alive)
            co_return;
        Q_EMIT notice(u"Firma logosu güncellendi."_s);
    }
    endAction();
}

QCoro::Task<void> CompanyProfileController::runCreateUser(
    QString email, QString password, QString role)
{
    const Lifetime alive(this);
    const std::shared_ptr<CompanyProfileGateway> gateway = m_gateway;
    std::optional<QString> failure;
    try {
        QCoro::Task<QJsonObject> call = gateway->createUser(email, password, role);
        co_await std::move(call);
    } catch (const std::exception &e) {
        failure = failureText(e);
    }
    if (!alive)
        co_return;
    if (failure) {
        Q_EMIT notice(u"Kullanıcı oluşturulamadı: "_s + *failure);
    } else {
        // Reloads the whole profile, as the user list is refreshed nowhere else.
        QCoro::Task<void> reload = runLoad();
        co_await std::move(reload);
        if (!alive)
            co_return;
        Q_EMIT notice(u"Kullanıcı hesabı oluşturuldu."_s);
    }
    endAction();
}

QCoro::Task<void> CompanyProfileController::runResetPassword(QString userId, QString newPassword)
{
    const Lifetime alive(this);
    const std::shared_ptr<CompanyProfileGateway> gateway = m_gateway;
    std::optional<QString> failure;
    try {
        QCoro::Task<void> call = gateway->resetUserPassword(userId, newPassword);
        co_await std::move(call);
    } catch (const std::exception &e) {
        failure = failureText(e);
    }
    if (!alive)
        co_return;
    // Neither branch reloads: a reset leaves m_users as it was.
    if (failure)
        Q_EMIT notice(u"Parola sıfırlanamadı: "_s + *failure);
    else
        Q_EMIT notice(u"Parola sıfırlandı ve aktif oturumlar sonlandırıldı."_s);
    endAction();
}

QCoro::Task<void> CompanyProfileController::runSetUserActive(QString userId, bool isActive)
{
    const Lifetime alive(this);
    const std::shared_ptr<CompanyProfileGateway> gateway = m_gateway;
    std::optional<QString> failure;
    try {
        QCoro::Task<void> call = gateway->setUserActive(userId, isActive);
        co_await std::move(call);
    } catch (const std::exception &e) {
        failure = failureText(e);
    }
    if (!alive)
        co_return;
    if (failure) {
        Q_EMIT notice(u"Durum güncellenemedi: "_s + *failure);
    } else {
        // The new state is not set in m_users by hand; the reload brings it.
        QCoro::Task<void> reload = runLoad();
        co_await std::move(reload);
        if (!alive)
            co_return;
        Q_EMIT notice(isActive ? u"Kullanıcı hesabı aktife alındı."_s
                               : u"Kullanıcı hesabı pasife alındı ve oturumları sonlandırıldı."_s);
    }
    endAction();
}

} // namespace tavrino
