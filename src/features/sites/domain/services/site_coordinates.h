#pragma once

#include <QString>

#include <optional>

namespace tavrino {

// Reading, checking and showing the map coordinates of a site.
namespace site_coordinates {

// The shortest decimal text that reads back as the same value, never in exponent form; a whole
// number keeps a point and one zero ("41.0").
QString format(double value);

// A typed coordinate: trimmed, every "," read as "."; an optional sign, digits with an optional
// fraction and an optional exponent. Nothing for anything else (also "NaN" and "Infinity").
std::optional<double> parse(const QString &text);

// The one message both coordinate fields show, worked out from both texts; empty when they pass:
// both empty pass, exactly one empty "Enlem ve boylam birlikte girilmelidir.", otherwise both
// must read as numbers within ±90 and ±180 (bounds included).
QString check(const QString &latitudeText, const QString &longitudeText);

} // namespace site_coordinates

} // namespace tavrino
