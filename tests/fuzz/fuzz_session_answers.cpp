// The session's answers: the token pair of a sign-in or refresh, the memberships of "me" with
// their companies, and a company's context.
#include "fuzz_support.h"

#include "core/network/json_body.h"
#include "core/utils/failures.h"
#include "features/auth/session_answers.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;
using namespace tavrino;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    JsonAnswer answer;
    // Decoded once for the three blocks below, which read the same answer in different ways. Each
    // block has its own try, so an answer refused as a token pair is still read as memberships and
    // as a context.
    try {
        answer = decodeJsonBody(fuzz::bytesOf(data, size));
    } catch (const FormatFailure &) {
        return 0;
    }

    try {
        const SessionTokens tokens = sessionTokensOf(answer, u"login"_s);
        const QJsonObject pair = answer->toObject();
        fuzz::require(tokens.accessToken == pair.value(u"accessToken").toString()
                && tokens.refreshToken == pair.value(u"refreshToken").toString(),
            "token pair differs from the answer");
    } catch (const FormatFailure &) {
    }

    try {
        const QList<QJsonObject> memberships = membershipsOf(answer);
        const QList<CompanyChoice> choices = companyChoicesOf(memberships);
        // The company the sign-in selects must be one the drop-down can show.
        qsizetype shown = 0;
        // Walks the memberships in order, with shown as the index of the next choice expected. Ids
        // A, none, B need exactly the choices A, B and leave shown at 2.
        for (const QJsonObject &membership : memberships) {
            QString id;
            try {
                id = companyIdOf(membership);
            } catch (const FormatFailure &) {
                continue;
            }
            if (id.isEmpty())
                continue;
            // The bound is tested first, so at() is not reached when there are fewer choices than
            // selectable companies.
            fuzz::require(shown < choices.size() && choices.at(shown).id == id,
                "selectable company missing from the choices");
            ++shown;
        }
        // Catches the opposite case, choices left over after the last selectable membership.
        fuzz::require(shown == choices.size(), "a choice without a selectable company");
        for (const CompanyChoice &choice : choices)
            fuzz::require(!choice.id.isEmpty() && !choice.name.isNull(), "empty company choice");
    } catch (const FormatFailure &) {
    }

    try {
        const QJsonObject context = answerObject(answer, u"context"_s);
        const QSet<QString> permissions = contextPermissionsOf(context);
        // At most, not equal: the set folds duplicates, so two equal entries count once. A missing
        // or non-list member counts as zero and allows no permission at all.
        fuzz::require(permissions.size() <= context.value(u"permissions").toArray().size(),
            "more permissions than were sent");
        // The value is not needed; the call may return or throw a FormatFailure, and another
        // exception would escape and end the run.
        textMember(context, u"role"_s);
    } catch (const FormatFailure &) {
    }
    return 0;
}
