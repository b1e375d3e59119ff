// The settings page's answers: the company profile, then the user accounts (a second answer after
// "\n---\n"; without one the same answer is read as both).
#include "fuzz_support.h"

#include "core/utils/failures.h"
#include "features/settings/company_profile.h"
#include "features/settings/company_profile_gateway.h"
#include "features/settings/company_user_account.h"

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

// The profile has to survive a save: it is decoded from the scripted answer, turned into a save
// body and decoded again, and the two profiles are compared. An answer that does not decode leaves
// nothing to compare.
void checkProfile(const CompanyProfileGateway &gateway)
{
    CompanyProfile profile;
    try {
        profile = CompanyProfile::fromJson(fuzz::finishNow(gateway.getProfile()));
    } catch (const FormatFailure &) {
        return;
    }
    // A save sends what the page shows, trimmed, and reads back the same.
    const CompanyProfile saved = CompanyProfile::fromJson(profile.toBody());
    // Only the original is trimmed for the comparison, so " Acme " must come back as "Acme", and a
    // save that kept the spaces would fail.
    for (const QString &key : CompanyProfile::textKeys())
        fuzz::require(saved.text(key) == profile.text(key).trimmed(), "a text changes in a save");
    fuzz::require(
        saved.defaultVatRateBps() == profile.defaultVatRateBps(), "VAT changes in a save");
}

void checkUsers(const CompanyProfileGateway &gateway)
{
    QList<QJsonObject> items;
    try {
        items = fuzz::finishNow(gateway.listUsers());
    } catch (const FormatFailure &) {
        return;
    }
    for (const QJsonObject &item : items) {
        // Caught per item, so one account that does not decode is passed over and the ones after
        // it are still checked.
        try {
            const CompanyUserAccount account = CompanyUserAccount::fromJson(item);
            fuzz::require(account.userId() == item.value(u"userId").toString(), "user id changed");
            fuzz::require(!account.subtitle().isEmpty() && !account.title().isEmpty(),
                "account shows no text");
        } catch (const FormatFailure &) {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QList<QByteArray> answers = fuzz::splitAnswers(fuzz::bytesOf(data, size));
    // Each call uses up one body. With a single answer the user list would find the script empty
    // and end in a connection failure instead of a decoding.
    if (answers.size() == 1)
        answers.append(answers.first());
    const fuzz::ScriptedServer server(answers);
    const CompanyProfileGateway gateway(
        u"c-1"_s, server.request(), server.binaryRequest(), server.request());
    // The order decides who reads what: the profile takes the first body, the user list the
    // second. A profile that does not decode has still used up its body.
    checkProfile(gateway);
    checkUsers(gateway);
    return 0;
}
