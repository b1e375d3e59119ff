// The answers to the settings page's writes, after its first load: a profile save, a logo upload, a
// new user account, a password reset and an activation change, each followed by the reload the page
// makes (the profile, then the user accounts). The answers are handed out in that order, separated
// by
// "\n---\n"; once they are used up a call fails as a lost connection. Whatever they hold, every
// action ends, says exactly one thing, and leaves the page's state as a load would.
#include "fuzz_support.h"

#include "features/settings/company_profile.h"
#include "features/settings/company_profile_controller.h"
#include "features/settings/company_profile_gateway.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

// A logo file for the upload, made once per process.
QString logoPath()
{
    static const QString path = [] {
        const QString name = QDir::temp().filePath(u"fuzz_settings_writes_logo.png"_s);
        QFile file(name);
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray("\x89PNG\r\n\x1a\n", 8));
        return name;
    }();
    return path;
}

void checkSettled(const CompanyProfileController &controller, const qsizetype &notices,
    qsizetype noticesBefore, const char *action, bool errorLine)
{
    fuzz::require(!controller.isSaving(), action);
    fuzz::require(!controller.isLoading(), "a reload still runs");
    const qsizetype said = notices - noticesBefore;
    // The profile save and the logo upload say a failure on the error line instead.
    if (errorLine)
        fuzz::require(said + (controller.errorText().isEmpty() ? 0 : 1) >= 1, "said nothing");
    else
        fuzz::require(said == 1, "not exactly one notice");
    for (const CompanyUserAccount &user : controller.users())
        fuzz::require(!user.title().isEmpty(), "an account without a title");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::ScriptedServer server(fuzz::splitAnswers(fuzz::bytesOf(data, size)));
    auto gateway = std::make_shared<CompanyProfileGateway>(
        u"c-1"_s, server.request(), server.binaryRequest(), server.request());
    CompanyProfileController controller(gateway);
    qsizetype notices = 0;
    QObject::connect(&controller, &CompanyProfileController::notice, [&notices] { ++notices; });

    // The page's own load comes first, as when it opens.
    controller.load();
    fuzz::require(!controller.isLoading(), "the first load did not end");

    qsizetype before = notices;
    controller.saveProfile(CompanyProfile());
    checkSettled(controller, notices, before, "the save did not end", true);

    before = notices;
    controller.uploadLogo(logoPath());
    checkSettled(controller, notices, before, "the upload did not end", true);

    before = notices;
    controller.createUser(u"yeni@ornek.com"_s, u"parola-123"_s, u"TECHNICIAN"_s);
    checkSettled(controller, notices, before, "the new account did not end", false);

    before = notices;
    controller.resetUserPassword(u"u-1"_s, u"parola-456"_s);
    checkSettled(controller, notices, before, "the reset did not end", false);

    before = notices;
    controller.setUserActive(u"u-1"_s, false);
    checkSettled(controller, notices, before, "the status change did not end", false);
    return 0;
}
