// Script files on disk and the names shown and proposed for them.
#include "editor/ScriptFiles.h"

#include "core/CommandCatalogue.h"
#include "core/FileUtilities.h"
#include "core/WholeFileWriter.h"
#include "core/kelmorastrings.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

TLineEnd LineEndOf(const QByteArray &bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes.at(i) == '\n')
            return TLineEnd::Lf;
        if (bytes.at(i) == '\r')
            return i + 1 < bytes.size() && bytes.at(i + 1) == '\n' ? TLineEnd::CrLf : TLineEnd::Cr;
    }
    return TLineEnd::Lf;
}

const QByteArray Utf8Bom("\xEF\xBB\xBF");

std::pair<QString, TTextEncoding> DecodeScript(const QByteArray &bytes)
{
    const bool bom = bytes.startsWith(Utf8Bom);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bom ? bytes.mid(Utf8Bom.size()) : bytes);
    if (!utf8.hasError())
        return {text, bom ? TTextEncoding::Utf8Bom : TTextEncoding::Utf8};
    return {QString::fromLatin1(bytes), TTextEncoding::Latin1};
}

QByteArray EncodeScript(const QString &text, TTextEncoding encoding)
{
    switch (encoding) {
    case TTextEncoding::Latin1: return text.toLatin1();
    case TTextEncoding::Utf8Bom: return Utf8Bom + text.toUtf8();
    case TTextEncoding::Utf8: break;
    }
    return text.toUtf8();
}

} // namespace

QString SpecialScriptRefusal(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isFile() && !info.isDir() ? rsSpecialFileNotOpened.arg(path) : QString();
}

TScriptText ReadScriptText(const QString &path)
{
    if (const QString refusal = SpecialScriptRefusal(path); !refusal.isEmpty())
        throw std::runtime_error(refusal.toStdString());
    if (!QFileInfo(path).isFile())
        throw std::runtime_error(rsFileDoesNotExist.arg(path).toStdString());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(rsScriptNotRead.arg(path, file.errorString()).toStdString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error(rsScriptNotRead.arg(path, file.errorString()).toStdString());
    const auto [text, encoding] = DecodeScript(bytes);
    return {text, LineEndOf(bytes), encoding};
}

TTextEncoding EncodingFor(const QString &text, TTextEncoding wanted)
{
    if (wanted == TTextEncoding::Latin1
        && std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() > 0xFF; }))
        return TTextEncoding::Utf8;
    return wanted;
}

bool WriteScriptText(const QString &path, const QString &text, TTextEncoding encoding, QString *error)
{
    const TWriteFailure failure = WriteWholeFile(path, EncodeScript(text, EncodingFor(text, encoding)));
    if (failure && error)
        *error = *failure;
    return !failure;
}

TFileStamp FileStampOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    return {true, info.lastModified().toMSecsSinceEpoch(), info.size()};
}

QString ScriptDisplayName(const QString &path)
{
    return QFileInfo(path).completeBaseName();
}

QString ProposeScriptFileName(const QStringList &lines, const QString &currentPath)
{
    const QString keyword = GetStr(57);
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'%') || line.startsWith(u'#'))
            continue;
        const qsizetype at = line.indexOf(keyword);
        if (at < 0)
            continue;
        QString name = line.mid(at + keyword.size());
        const qsizetype equals = name.indexOf(u'=');
        if (equals >= 0)
            name = name.mid(equals + 1);
        const qsizetype paren = name.indexOf(u'(');
        if (paren >= 0)
            name = name.left(paren);
        return name.trimmed() + GetStr(84);
    }
    return currentPath;
}

QString ForceScriptExtension(const QString &name, int filterIndex)
{
    switch (filterIndex) {
    case 1: return ForceFileExtension(name, QStringLiteral("m"));
    case 2: return ForceFileExtension(name, QStringLiteral("sci"));
    default: return name;
    }
}

int ScriptFilterIndex(const QString &name)
{
    const QString suffix = QFileInfo(name).suffix();
    if (suffix == QLatin1String("m"))
        return 1;
    return suffix == QLatin1String("sci") ? 2 : 3;
}

void AddfiletoPreviousFiles(QStringList &list, const QString &name)
{
    if (!QFileInfo(name).isFile())
        return;
    list.removeIf([&](const QString &entry) { return entry.compare(name, Qt::CaseInsensitive) == 0; });
    list.append(name);
}

QStringList PreviousFilesMenuEntries(const QStringList &list, int max)
{
    QStringList entries;
    for (qsizetype i = list.size() - 1; i >= 0 && entries.size() < max; --i)
        entries.append(list.at(i));
    return entries;
}
