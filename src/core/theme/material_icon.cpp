#include "core/theme/material_icon.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRawFont>
#include <QResource>

#include <algorithm>
#include <cstring>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

struct GlyphEntry {
    const char *name;
    char16_t code;
};

// Generated at build time from the font package's style sheet, sorted by name.
constexpr GlyphEntry kGlyphs[] = {
#include "material_icon_table.inc"
};

// Names are ASCII; compares a table name with a UTF-16 view byte by byte, like strcmp.
int compareName(const char *entry, QStringView name)
{
    const qsizetype length = name.size();
    for (qsizetype i = 0; i < length; ++i) {
        const auto left = static_cast<unsigned char>(entry[i]);
        if (left == 0)
            return -1;
        const char16_t right = name.at(i).unicode();
        if (left != right)
            return left < right ? -1 : 1;
    }
    return entry[length] == 0 ? 0 : 1;
}

const QString &fontResource()
{
    static const QString path = u":/fonts/MaterialIcons-Regular.ttf"_s;
    return path;
}

// The embedded font file as it is linked into the program (not copied when stored uncompressed).
QByteArray fontData()
{
    const QResource resource(fontResource());
    if (!resource.isValid())
        return {};
    if (resource.compressionAlgorithm() != QResource::NoCompression)
        return resource.uncompressedData();
    return QByteArray::fromRawData(
        reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size()));
}

QString iconFamily()
{
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(fontResource());
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.constFirst();
    }();
    return family;
}

// The icons drawn so far, by name, colour and size, for as long as the application lives (the
// pixmaps inside go before the application does). A table makes the same icon for every row, and
// the toolkit's pixmap cache keeps what each distinct icon has drawn: fresh copies of one icon
// would pile up there, page after page, until that cache's limit.
class DrawnIcons : public QObject {
public:
    using QObject::QObject;
    QHash<QString, QIcon> icons;
};

DrawnIcons *drawnIcons()
{
    static QPointer<DrawnIcons> drawn;
    if (!drawn && QCoreApplication::instance())
        drawn = new DrawnIcons(QCoreApplication::instance());
    return drawn;
}

} // namespace

bool registerMaterialIconFont()
{
    return !iconFamily().isEmpty();
}

QChar materialGlyph(QStringView name)
{
    const auto end = std::end(kGlyphs);
    const auto found = std::lower_bound(std::begin(kGlyphs), end, name,
        [](const GlyphEntry &entry, QStringView key) { return compareName(entry.name, key) < 0; });
    if (found == end || compareName(found->name, name) != 0)
        return {};
    return QChar(found->code);
}

QPainterPath materialGlyphPath(QStringView name, qreal pixelSize)
{
    const QChar glyph = materialGlyph(name);
    if (glyph.isNull() || pixelSize <= 0)
        return {};
    // Read from the font file itself: no font database (and no system copy of the family) is
    // consulted, which keeps the sign-in card's shield off the start-up's critical path.
    const QRawFont font(fontData(), pixelSize, QFont::PreferNoHinting);
    if (!font.isValid())
        return {};
    const QList<quint32> indexes = font.glyphIndexesForString(QString(glyph));
    if (indexes.size() != 1 || indexes.constFirst() == 0)
        return {};
    return font.pathForGlyph(indexes.constFirst());
}

QFont materialIconFont(int pixelSize)
{
    QFont font(iconFamily());
    font.setPixelSize(std::max(1, pixelSize));
    // A glyph missing from the icon font must not be drawn from some text font instead.
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QPixmap materialPixmap(QStringView name, QColor color, int pixelSize, qreal devicePixelRatio)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const int side = std::max(1, pixelSize);
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);

    const QChar glyph = materialGlyph(name);
    if (glyph.isNull() || iconFamily().isEmpty())
        return pixmap;

    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(materialIconFont(side));
    painter.setPen(color);
    painter.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, QString(glyph));
    return pixmap;
}

QIcon materialIcon(QStringView name, QColor color, int pixelSize)
{
    DrawnIcons *drawn = drawnIcons();
    const QString key = name.toString() + u'|' + QString::number(color.rgba(), 16) + u'|'
        + QString::number(pixelSize);
    if (drawn) {
        const auto found = drawn->icons.constFind(key);
        if (found != drawn->icons.cend())
            return *found;
    }
    QColor faded = color;
    faded.setAlphaF(color.alphaF() * 0.38f);
    QIcon icon;
    for (const qreal ratio : { 1.0, 2.0 }) {
        icon.addPixmap(materialPixmap(name, color, pixelSize, ratio), QIcon::Normal);
        icon.addPixmap(materialPixmap(name, faded, pixelSize, ratio), QIcon::Disabled);
    }
    // The program uses a few dozen; a bound keeps a caller with ever new colours from growing it.
    if (drawn) {
        if (drawn->icons.size() >= 512)
            drawn->icons.clear();
        drawn->icons.insert(key, icon);
    }
    return icon;
}

} // namespace tavrino
