/*
 * Refuses a path by its file information before opening it, then reads with a limit and checks
 * again.
 */
#include "features/settings/logo_file.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace tavrino {

QByteArray readLogoFile(const QString &path, qint64 maxBytes)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw StateFailure(u"Dosya bulunamadı: "_s + path);
    if (!info.isFile())
        throw LogoFileFailure(u"Seçilen yol bir dosya değil: "_s + path);
    const QString tooLarge = u"Dosya 1 MB sınırını aşıyor: "_s + path;
    if (info.size() > maxBytes)
        throw LogoFileFailure(tooLarge);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw LogoFileFailure(u"Dosya okunamadı: "_s + path);
    // The extra byte tells a full file from an oversized one: with a limit of 1048576, getting
    // 1048577 bytes means too large, while exactly 1048576 passes.
    const QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes)
        throw LogoFileFailure(tooLarge);
    if (file.error() != QFileDevice::NoError)
        throw LogoFileFailure(u"Dosya okunamadı: "_s + path);
    return bytes;
}

} // namespace tavrino
