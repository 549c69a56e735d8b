// Python 3 as a reader written apart from ours: a script run on a file by the
// first python3 on the path that has a module, printing JSON, and the rows of
// a tab-separated file as Python's csv module reads them.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The first python3 on the path that imports the module; empty when none does.
inline QString FindPython3With(const QString &module)
{
    for (const QString &folder : qEnvironmentVariable("PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
        const QString candidate = QDir(folder).filePath(QStringLiteral("python3"));
        if (!QFileInfo(candidate).isExecutable())
            continue;
        QProcess probe;
        probe.start(candidate, {QStringLiteral("-c"), QStringLiteral("import ") + module});
        if (probe.waitForFinished(60000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
            return candidate;
    }
    return QString();
}

// What the script prints as JSON about the file, run by the first python3
// that has the module; nothing when there is none (*skipped set) or the
// script fails (*error set).
inline std::optional<QJsonDocument> RunPythonWith(const QString &module, const QString &script, const QString &file,
                                                  bool *skipped, QString *error)
{
    const QString python = FindPython3With(module);
    *skipped = python.isEmpty();
    if (python.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(python, {QStringLiteral("-c"), script, file});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        *error = QString::fromUtf8(process.readAllStandardError());
        return std::nullopt;
    }
    return QJsonDocument::fromJson(process.readAllStandardOutput());
}

// The rows of a tab-separated file as Python's csv module reads it; nothing
// when no python3 is found (*skipped set) or it cannot read it.
inline std::optional<std::vector<QStringList>> ReadTabWithPython(const QString &file, bool *skipped, QString *error)
{
    const QString script = QStringLiteral(
        "import csv, json, sys\n"
        "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
        "    print(json.dumps(list(csv.reader(f, delimiter='\\t'))))\n");
    const std::optional<QJsonDocument> answer = RunPythonWith(QStringLiteral("csv"), script, file, skipped, error);
    if (!answer)
        return std::nullopt;
    std::vector<QStringList> rows;
    for (const QJsonValue &row : answer->array()) {
        QStringList cells;
        for (const QJsonValue &cell : row.toArray())
            cells << cell.toString();
        rows.push_back(cells);
    }
    return rows;
}
