/*
 * Plays the server for the harnesses and prepares the process before the first input. A raw input
 * becomes a list of bodies, and a ScriptedServer hands them out one per call through its request
 * function. That function shares the server's State, so copies of it draw on one queue and log
 * into one list of paths.
 */
#include "fuzz_support.h"

#include "core/network/json_body.h"
#include "core/utils/failures.h"

#include <QCoreApplication>

#include <cstdio>
#include <ctime>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Dates without a zone are local times: one fixed zone keeps every run reproducible.
    qputenv("TZ", "UTC");
    tzset();
    // Static because the application object has to outlive this call and last through the whole
    // run.
    static QCoreApplication application(*argc, *argv);
    return 0;
}

namespace tavrino::fuzz {

void fail(const char *what)
{
    std::fprintf(stderr, "harness check failed: %s\n", what);
    std::abort();
}

QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// There is one answer more than there are separators, empty ones included: "a\n---\n\n---\nb"
// gives "a", "" and "b". Even an empty input gives one empty answer, so callers may use first()
// unchecked.
QList<QByteArray> splitAnswers(const QByteArray &input)
{
    static const QByteArray separator = "\n---\n";
    QList<QByteArray> answers;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = input.indexOf(separator, from);
        if (at < 0)
            break;
        answers.append(input.mid(from, at - from));
        from = at + separator.size();
    }
    answers.append(input.mid(from));
    return answers;
}

namespace {

QCoro::Task<JsonAnswer> answerNext(std::shared_ptr<ScriptedServer::State> state, QString path)
{
    // Logged before the check for a remaining body, so a call past the last answer shows up in
    // paths() too.
    state->paths.append(path);
    if (state->next >= state->bodies.size())
        throw ConnectionFailure(u"Betikte yanıt kalmadı."_s);
    // The position moves on before decoding, so a body that fails to decode is not served again.
    const QByteArray body = state->bodies.at(state->next++);
    co_return decodeJsonBody(body);
}

QCoro::Task<QByteArray> noBytes(QString path)
{
    Q_UNUSED(path);
    throw ConnectionFailure(u"Betikte dosya yok."_s);
    // Not reached, but the co_return makes this a coroutine, so the failure is stored in the task
    // instead of leaving the call itself.
    co_return QByteArray();
}

} // namespace

ScriptedServer::ScriptedServer(QList<QByteArray> bodies)
    : m_state(std::make_shared<State>())
{
    m_state->bodies = std::move(bodies);
}

ApiRequest ScriptedServer::request() const
{
    const std::shared_ptr<State> state = m_state;
    return ApiRequest([state](QString method, QString path, std::optional<QJsonObject> body) {
        Q_UNUSED(method);
        Q_UNUSED(body);
        return answerNext(state, std::move(path));
    });
}

BinaryRequest ScriptedServer::binaryRequest() const
{
    return BinaryRequest([](QString path, QString accept) {
        Q_UNUSED(accept);
        return noBytes(std::move(path));
    });
}

} // namespace tavrino::fuzz
