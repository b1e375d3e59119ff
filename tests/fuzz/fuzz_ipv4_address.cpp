// The strict dotted-quad reader of device addresses: what it accepts has exactly one written form.
#include "fuzz_support.h"

#include "core/utils/ipv4_address.h"

using namespace tavrino;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytesOf(data, size);
    for (const QString &text : { QString::fromUtf8(input),
             QString(reinterpret_cast<const QChar *>(input.constData()), input.size() / 2) }) {
        const std::optional<Ipv4Octets> octets = parseIpv4(text);
        if (!octets)
            continue;
        for (const int octet : *octets)
            fuzz::require(octet >= 0 && octet <= 255, "octet out of range");
        fuzz::require(formatIpv4(*octets) == text, "accepted a form other than the plain one");
    }
    // Every address reads back from its written form.
    if (size >= 4) {
        const Ipv4Octets octets { data[0], data[1], data[2], data[3] };
        fuzz::require(
            parseIpv4(formatIpv4(octets)) == octets, "written address does not read back");
    }
    return 0;
}
