#pragma once

#include <QString>

#include <array>
#include <optional>

namespace tavrino {

using Ipv4Octets = std::array<int, 4>;

// The strict dotted-quad reader: exactly four decimal parts of 0–255 separated by ".". Short
// forms ("10.1"), hexadecimal and leading-zero (octal-looking) parts are refused, which the
// platform's address parser would accept. The text is not trimmed.
std::optional<Ipv4Octets> parseIpv4(QStringView text);

// "a.b.c.d" in decimal.
QString formatIpv4(const Ipv4Octets &octets);

} // namespace tavrino
