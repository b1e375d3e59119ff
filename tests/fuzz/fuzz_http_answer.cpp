// The transport's reading of an HTTP/1.1 answer from a connection's bytes. However the bytes are
// cut into arrivals, the reading must come out the same.
#include "fuzz_support.h"

#include "core/network/http_answer_reader.h"

using namespace tavrino;

namespace {

struct Reading {
    HttpAnswerReader::State state;
    int status;
    QByteArray body;
    bool keepsConnection;

    bool operator==(const Reading &) const = default;
};

Reading readingOf(const HttpAnswerReader &reader)
{
    // A failed reading's status and body mean nothing; its failure text may name another cause
    // depending on where the bytes were cut.
    if (reader.isFailed())
        return { reader.state(), 0, {}, false };
    return { reader.state(), reader.status(), reader.body(), reader.keepsConnection() };
}

void check(const HttpAnswerReader &reader, qsizetype inputSize)
{
    if (reader.isFailed())
        fuzz::require(!reader.failure().isEmpty(), "failed without a failure text");
    if (reader.isComplete())
        fuzz::require(reader.status() >= 200 && reader.status() <= 999, "complete with a 1xx");
    fuzz::require(reader.body().size() <= inputSize, "body longer than what arrived");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    HttpAnswerReader whole;
    whole.feed(bytes);

    HttpAnswerReader byByte;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        byByte.feed(bytes.sliced(i, 1));

    // One cut at a place the input chooses by its first byte.
    HttpAnswerReader cut;
    const qsizetype at = bytes.isEmpty() ? 0 : qsizetype(uint8_t(bytes.front())) % bytes.size();
    cut.feed(bytes.first(at));
    cut.feed(bytes.sliced(at));

    // The same answer under a body limit the input chooses by its last byte: refused exactly
    // when the unlimited body grows beyond it, and otherwise read the same.
    HttpAnswerReader limited;
    const qint64 limit = bytes.isEmpty() ? 0 : qint64(uint8_t(bytes.back())) * 16;
    limited.setBodyLimit(limit);
    limited.feed(bytes);
    if (limited.isTooLarge())
        fuzz::require(limited.body().isEmpty(), "a refused body is kept");
    else if (!whole.isFailed())
        fuzz::require(readingOf(limited) == readingOf(whole), "a body within the limit differs");
    if (whole.headComplete() && whole.body().size() > limit)
        fuzz::require(limited.isTooLarge(), "a body beyond the limit is taken");

    check(whole, bytes.size());
    fuzz::require(readingOf(byByte) == readingOf(whole), "byte-wise arrival reads differently");
    fuzz::require(readingOf(cut) == readingOf(whole), "a cut arrival reads differently");

    whole.finishAtClose();
    byByte.finishAtClose();
    cut.finishAtClose();
    check(whole, bytes.size());
    fuzz::require(!whole.keepsConnection(), "a closed connection is kept");
    fuzz::require(readingOf(byByte) == readingOf(whole), "byte-wise arrival ends differently");
    fuzz::require(readingOf(cut) == readingOf(whole), "a cut arrival ends differently");
    return 0;
}
