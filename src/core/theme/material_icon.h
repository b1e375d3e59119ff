#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace tavrino {

// Icons come from the embedded material icon font, by their ligature name ("people", "save").
// An unknown name draws nothing.
QChar materialGlyph(QStringView name);
QFont materialIconFont(int pixelSize);
QPixmap materialPixmap(QStringView name, QColor color, int pixelSize, qreal devicePixelRatio = 2.0);
QIcon materialIcon(QStringView name, QColor color, int pixelSize = 18);

} // namespace tavrino
