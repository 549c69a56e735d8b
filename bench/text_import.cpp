// The text import of a 300 MB comma-separated file of one line: the preview
// of its head and the file written for Octave's load, each timed, with the
// process's peak resident memory (VmHWM) after each; the file is made first
// by streaming, so it adds little to the peak. Target: the peak within a
// small multiple of the file's size (the import streams: a few MB).
#include "BenchMemory.h"

#include "workspace/TextImport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("one line.csv"));
    {
        QFile file(source);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        QByteArray block;
        for (int i = 0; block.size() < 1024 * 1024; ++i)
            block += QByteArray::number(i % 1000) + ".25,";
        for (qint64 written = 0; written < 300ll * 1024 * 1024; written += block.size())
            file.write(block);
        file.write("1\n");
    }
    const long before = PeakKilobytes();
    QElapsedTimer clock;
    clock.start();
    const std::optional<QStringList> preview = ReadImportLines(source, 20);
    std::printf("300 MB single-line CSV, preview: %lld ms, %d lines, peak resident %ld kB (before: %ld kB)\n",
                static_cast<long long>(clock.elapsed()), preview ? static_cast<int>(preview->size()) : -1,
                PeakKilobytes(), before);
    clock.restart();
    bool numbers = false;
    const QString error = WriteImportFile(source, dir.filePath(QStringLiteral("out.txt")), QStringLiteral(","), {},
                                          &numbers);
    std::printf("300 MB single-line CSV, import file written: %lld ms, %s, peak resident %ld kB\n",
                static_cast<long long>(clock.elapsed()),
                error.isEmpty() ? (numbers ? "numbers" : "refused: not numbers") : qPrintable(error), PeakKilobytes());
    return 0;
}
