/*
 * Turns parsed JSON answers of the session into checked plain values. Two small checks carry the
 * rest: one insists on an object, the other on a text member, and the larger readers are built
 * from them, so a wrong shape surfaces as the same exception whichever reader meets it. The
 * company list for display is the exception and passes over what it cannot use. Nothing is kept
 * between calls.
 */
#include "features/auth/session_answers.h"

#include "core/utils/failures.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace tavrino {

QJsonObject answerObject(const JsonAnswer &answer, const QString &what)
{
    // The empty answer is tested first because isObject() needs a document to look at.
    if (!answer || !answer->isObject())
        throw FormatFailure(u"Beklenmeyen yanıt: %1 bir nesne değil."_s.arg(what));
    return answer->toObject();
}

QString textMember(const QJsonObject &object, const QString &key)
{
    // A missing key reads as undefined, so absent, null and numeric members all fail the one
    // isString() test.
    const QJsonValue value = object.value(key);
    if (!value.isString())
        throw FormatFailure(u"Yanıtta \"%1\" metni eksik veya hatalı."_s.arg(key));
    return value.toString();
}

SessionTokens sessionTokensOf(const JsonAnswer &answer, const QString &what)
{
    const QJsonObject pair = answerObject(answer, what);
    // Braces evaluate left to right, so with both texts missing the failure names accessToken.
    return SessionTokens { textMember(pair, u"accessToken"_s),
        textMember(pair, u"refreshToken"_s) };
}

QList<QJsonObject> membershipsOf(const JsonAnswer &answer)
{
    const QJsonValue list = answerObject(answer, u"me"_s).value(u"memberships");
    if (!list.isArray())
        throw FormatFailure(u"Yanıtta \"memberships\" listesi eksik veya hatalı."_s);
    QList<QJsonObject> memberships;
    // One bad entry rejects the whole list, while an empty array passes and login() refuses it
    // itself.
    for (const QJsonValue &entry : list.toArray()) {
        if (!entry.isObject())
            throw FormatFailure(u"Üyelik kaydı bir nesne değil."_s);
        memberships.append(entry.toObject());
    }
    return memberships;
}

QString companyIdOf(const QJsonObject &membership)
{
    const QJsonValue company = membership.value(u"company");
    if (!company.isObject())
        throw FormatFailure(u"Üyelikte \"company\" nesnesi eksik veya hatalı."_s);
    return textMember(company.toObject(), u"id"_s);
}

QList<CompanyChoice> companyChoicesOf(const QList<QJsonObject> &memberships)
{
    QList<CompanyChoice> choices;
    for (const QJsonObject &membership : memberships) {
        // toObject() gives an empty object for anything else, so a broken "company" has no id and
        // is skipped below.
        const QJsonObject company = membership.value(u"company").toObject();
        const QJsonValue id = company.value(u"id");
        if (!id.isString() || id.toString().isEmpty())
            continue;
        const QJsonValue name = company.value(u"name");
        choices.append({ id.toString(), name.isString() ? name.toString() : id.toString() });
    }
    return choices;
}

QSet<QString> contextPermissionsOf(const QJsonObject &context)
{
    const QJsonValue permissions = context.value(u"permissions");
    if (!permissions.isArray())
        throw FormatFailure(u"Yanıtta \"permissions\" listesi eksik veya hatalı."_s);
    QSet<QString> names;
    // Repeated names collapse: ["a", "b", "a"] gives two. A bad entry throws before
    // selectCompany() has stored anything.
    for (const QJsonValue &name : permissions.toArray()) {
        if (!name.isString())
            throw FormatFailure(u"Yetki adı bir metin değil."_s);
        names.insert(name.toString());
    }
    return names;
}

} // namespace tavrino
