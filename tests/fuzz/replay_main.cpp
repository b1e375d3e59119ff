// Runs a harness over files and folders of inputs without libFuzzer, so that the normal build
// replays every committed corpus entry as a regression test.
#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

int main(int argc, char **argv)
{
    // Called by hand, as no fuzzing engine does it here; it sets the time zone and creates the
    // application before the first input.
    LLVMFuzzerInitialize(&argc, &argv);
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        // Folders are searched with their subfolders. Whatever is no folder is taken as a file
        // name, so a mistyped path ends below as unreadable with exit code 1.
        if (QFileInfo(argument).isDir()) {
            QDirIterator entries(argument, QDir::Files, QDirIterator::Subdirectories);
            while (entries.hasNext())
                files.append(entries.next());
        } else {
            files.append(argument);
        }
    }
    // Folder listings come in no fixed order; sorting makes each run replay the inputs in the same
    // one.
    std::sort(files.begin(), files.end());
    if (files.isEmpty()) {
        std::fprintf(stderr, "no inputs given\n");
        return 1;
    }
    for (const QString &name : files) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(name));
            return 1;
        }
        const QByteArray input = file.readAll();
        // A failed check aborts the process in here, so the closing count is printed only after
        // the last input has passed.
        LLVMFuzzerTestOneInput(
            reinterpret_cast<const uint8_t *>(input.constData()), size_t(input.size()));
    }
    std::printf("replayed %lld inputs\n", static_cast<long long>(files.size()));
    return 0;
}
