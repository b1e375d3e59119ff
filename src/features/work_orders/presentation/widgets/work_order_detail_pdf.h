#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

namespace tavrino {

// Where the service form goes and what shows it. Tests give their own folder and an opener that
// only records the file; the program opens it with the desktop's default handler, never through a
// command interpreter.
struct ServiceFormOutput {
    QString folder;
    std::function<void(const QUrl &file)> open;
};

// The system's temporary folder and QDesktopServices::openUrl.
ServiceFormOutput defaultServiceFormOutput();

// The order code without anything but A–Z, a–z, 0–9, "_" and "-", then "-servis-formu.pdf".
QString serviceFormFileName(const QString &workOrderCode);

// Writes the bytes whole or not at all (an atomic save: a reader never sees half a file) and
// answers the written file's path in the system's notation. Raises a StateFailure for bytes that
// are not a PDF document and for a file that cannot be written.
QString saveServiceForm(const QByteArray &bytes, const QString &folder, const QString &fileName);

} // namespace tavrino
