#include "features/work_orders/presentation/widgets/work_order_detail_pdf.h"

#include "core/utils/failures.h"

#include <QDesktopServices>
#include <QDir>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace tavrino {

ServiceFormOutput defaultServiceFormOutput()
{
    return { QDir::tempPath(), [](const QUrl &file) { QDesktopServices::openUrl(file); } };
}

QString serviceFormFileName(const QString &workOrderCode)
{
    QString kept;
    kept.reserve(workOrderCode.size());
    for (const QChar c : workOrderCode) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')
            || (u >= u'0' && u <= u'9') || u == u'_' || u == u'-';
        if (allowed)
            kept.append(c);
    }
    return kept + u"-servis-formu.pdf"_s;
}

QString saveServiceForm(const QByteArray &bytes, const QString &folder, const QString &fileName)
{
    // Whatever the server sent is handed to the desktop's viewer: only a PDF document goes there.
    if (!bytes.startsWith("%PDF-"))
        throw StateFailure(u"Sunucunun gönderdiği dosya bir PDF belgesi değil."_s);
    const QString path = QDir(folder).filePath(fileName);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw StateFailure(u"PDF dosyası yazılamadı: "_s + file.errorString());
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw StateFailure(u"PDF dosyası yazılamadı: "_s + file.errorString());
    return QDir::toNativeSeparators(path);
}

} // namespace tavrino
