#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPainterPath>
#include <QPixmap>
#include <QString>

namespace tavrino {

// Icons come from the embedded material icon font, by their ligature name ("people", "save").
// An unknown name draws nothing.
QChar materialGlyph(QStringView name);
QFont materialIconFont(int pixelSize);
// The glyph's outline at the pixel size, with its origin on the baseline; empty for an unknown
// name. Taken from the embedded font file directly, without registering it.
QPainterPath materialGlyphPath(QStringView name, qreal pixelSize);
QPixmap materialPixmap(QStringView name, QColor color, int pixelSize, qreal devicePixelRatio = 2.0);
// Normal and disabled (38 % opacity) pixmaps of the glyph.
QIcon materialIcon(QStringView name, QColor color, int pixelSize = 18);

// Loads the embedded font into the application's font database; later calls do nothing. Needs a
// QGuiApplication. Returns false when the font could not be loaded.
bool registerMaterialIconFont();

} // namespace tavrino
