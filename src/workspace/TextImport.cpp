// Separator guess, field splitting and the import file written for Octave.
#include "workspace/TextImport.h"

#include "core/CommandCatalogue.h"
#include "core/FileUtilities.h"
#include "core/OctaveQuoting.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <array>

std::optional<QString> DetectImportSeparator(const QString &line)
{
    static const std::array<QChar, 4> candidates{u' ', u',', u';', u'\t'};
    qsizetype best = 0;
    std::optional<QString> chosen;
    for (const QChar candidate : candidates) {
        const qsizetype count = line.count(candidate);
        if (count > best) {
            best = count;
            chosen = QString(candidate);
        }
    }
    return chosen;
}

QStringList ImportFields(const QString &separator, const QString &line)
{
    if (line.isEmpty() || separator.isEmpty())
        return line.isEmpty() ? QStringList() : QStringList{line};
    QStringList fields = line.split(separator);
    // A line that ends with the separator has no field after it.
    if (line.endsWith(separator))
        fields.removeLast();
    return fields;
}

int CountImportFields(const QString &separator, const QString &line)
{
    return static_cast<int>(ImportFields(separator, line).size());
}

QString GetImportField(const QString &separator, const QString &line, int n)
{
    return ImportFields(separator, line).value(n - 1);
}

bool IsIgnoredCell(const TImportIgnore &ignore, int column, int row, int columnCount, int rowCount)
{
    if (column < 1 || row < 1 || column >= columnCount || row >= rowCount)
        return false;
    return (ignore.FirstRows > 0 && row <= ignore.FirstRows)
           || (ignore.FirstColumns > 0 && column <= ignore.FirstColumns)
           || (ignore.LastRows > 0 && row >= rowCount - ignore.LastRows)
           || (ignore.LastColumns > 0 && column >= columnCount - ignore.LastColumns);
}

std::optional<QStringList> ReadImportLines(const QString &file, int count)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QTextStream stream(&in);
    QStringList lines;
    while (lines.size() < count && !stream.atEnd())
        lines << stream.readLine();
    return lines;
}

QString WriteImportFile(const QString &source, const QString &target, const QString &separator,
                        const TImportIgnore &ignore)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return in.errorString();
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return out.errorString();
    QTextStream lines(&in);
    qsizetype total = 0;
    while (!lines.atEnd()) {
        lines.readLine();
        ++total;
    }
    // An empty file counts as one empty line.
    total = std::max<qsizetype>(total, 1);
    lines.seek(0);
    QTextStream written(&out);
    qsizetype columns = -1;
    for (qsizetype k = 0; !lines.atEnd(); ++k) {
        const QString line = lines.readLine();
        if (k < ignore.FirstRows || k >= total - ignore.LastRows)
            continue;
        const QStringList fields = ImportFields(separator, line);
        if (columns < 0)
            columns = fields.size();
        for (qsizetype f = ignore.FirstColumns; f < columns - ignore.LastColumns; ++f) {
            const QString field = fields.value(f).trimmed();
            written << (field.isEmpty() ? QStringLiteral("NaN") : field) << u' ';
        }
        written << "\r\n";
    }
    written.flush();
    if (written.status() != QTextStream::Ok || out.error() != QFileDevice::NoError)
        return out.errorString();
    return QString();
}

QString NewImportFileName(const QString &folder)
{
    const QString base = WithTrailingSeparator(folder) + QStringLiteral("import.");
    for (int n = 1;; ++n) {
        const QString file = base + QString::number(n);
        if (!QFileInfo::exists(file))
            return file;
    }
}

std::optional<QString> ImportCommand(const QString &name, const QString &file)
{
    if (!IsOctaveIdentifier(name))
        return std::nullopt;
    const std::optional<QString> quoted = OctaveQuote(file);
    if (!quoted)
        return std::nullopt;
    return name + FormatStr1(GetCommandTemplate(27), *quoted);
}
