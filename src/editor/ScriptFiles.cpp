// Script files on disk and the names shown and proposed for them.
#include "editor/ScriptFiles.h"

#include "core/CommandCatalogue.h"
#include "core/FileUtilities.h"
#include "core/WholeFileWriter.h"
#include "core/kelmorastrings.h"
#include "editor/TDocumentText.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <optional>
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
const QByteArray Utf16LeBom("\xFF\xFE");
const QByteArray Utf16BeBom("\xFE\xFF");

bool HoldsUtf8BeyondAscii(const QByteArray &bytes)
{
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        if (Utf8SequenceAt(bytes, at) > 0)
            return true;
    }
    return false;
}

bool IsUtf8(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder converts only when its result is taken.
    const QString text = utf8.decode(bytes);
    return !utf8.hasError();
}

QStringConverter::Encoding Utf16Of(TTextEncoding encoding)
{
    return encoding == TTextEncoding::Utf16Le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
}

QByteArray EncodeScript(const QByteArray &editorBytes, TTextEncoding encoding)
{
    switch (encoding) {
    case TTextEncoding::Latin1: return QString::fromUtf8(editorBytes).toLatin1();
    case TTextEncoding::Utf8Bom: return Utf8Bom + editorBytes;
    case TTextEncoding::Utf16Le:
    case TTextEncoding::Utf16Be: {
        QStringEncoder utf16(Utf16Of(encoding), QStringEncoder::Flag::Stateless);
        return (encoding == TTextEncoding::Utf16Le ? Utf16LeBom : Utf16BeBom)
               + QByteArray(utf16.encode(QString::fromUtf8(editorBytes)));
    }
    case TTextEncoding::Utf8: break;
    }
    return editorBytes;
}

// The editor's bytes for a UTF-16 file after its byte order mark, or nothing
// when they would not give the same bytes back (an odd length, a lone
// surrogate).
std::optional<QByteArray> DecodeUtf16(const QByteArray &bytes, TTextEncoding encoding)
{
    QStringDecoder utf16(Utf16Of(encoding), QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = utf16.decode(bytes.mid(2));
    const QByteArray editorBytes = text.toUtf8();
    if (utf16.hasError() || EncodeScript(editorBytes, encoding) != bytes)
        return std::nullopt;
    return editorBytes;
}

// True when the bytes look like UTF-16 of the given byte order without its
// mark: at least half of the code units are characters of the first 256
// with a NUL high byte, and no code unit is NUL. A script holding a few NUL
// bytes is far from that.
bool LooksLikeUtf16(const QByteArray &bytes, TTextEncoding encoding)
{
    if (bytes.isEmpty() || bytes.size() % 2 != 0)
        return false;
    const int high = encoding == TTextEncoding::Utf16Le ? 1 : 0;
    qsizetype narrow = 0;
    for (qsizetype at = 0; at < bytes.size(); at += 2) {
        const bool highNul = bytes.at(at + high) == '\0';
        const bool lowNul = bytes.at(at + 1 - high) == '\0';
        if (highNul && lowNul)
            return false;
        narrow += highNul ? 1 : 0;
    }
    return narrow * 4 >= bytes.size();
}

// The name of an encoding the editor does not read that the bytes are
// written in, or empty.
QString ForeignEncodingOf(const QByteArray &bytes)
{
    if (bytes.startsWith(QByteArray("\xFF\xFE\0\0", 4)))
        return QStringLiteral("UTF-32 (little-endian)");
    if (bytes.startsWith(QByteArray("\0\0\xFE\xFF", 4)))
        return QStringLiteral("UTF-32 (big-endian)");
    if (bytes.startsWith(Utf16LeBom) || bytes.startsWith(Utf16BeBom))
        return QString();
    if (LooksLikeUtf16(bytes, TTextEncoding::Utf16Le))
        return QStringLiteral("UTF-16 (little-endian) without byte order mark");
    if (LooksLikeUtf16(bytes, TTextEncoding::Utf16Be))
        return QStringLiteral("UTF-16 (big-endian) without byte order mark");
    return QString();
}

// The editor's bytes and the encoding; a UTF-8 file with some bytes that
// are not UTF-8 keeps them as they are rather than becoming Latin-1, which
// would show its characters garbled and spell them anew on saving.
std::pair<QByteArray, TTextEncoding> DecodeScript(const QString &path, const QByteArray &bytes)
{
    // The editor would save what is typed into them in another encoding,
    // and the file would end up as neither.
    if (const QString foreign = ForeignEncodingOf(bytes); !foreign.isEmpty())
        throw std::runtime_error(rsEncodingNotRead.arg(path, foreign).toStdString());
    for (const TTextEncoding encoding : {TTextEncoding::Utf16Le, TTextEncoding::Utf16Be}) {
        if (!bytes.startsWith(encoding == TTextEncoding::Utf16Le ? Utf16LeBom : Utf16BeBom))
            continue;
        if (const std::optional<QByteArray> editorBytes = DecodeUtf16(bytes, encoding))
            return {*editorBytes, encoding};
        throw std::runtime_error(rsNotUtf16.arg(path).toStdString());
    }
    if (bytes.startsWith(Utf8Bom))
        return {bytes.mid(Utf8Bom.size()), TTextEncoding::Utf8Bom};
    if (IsUtf8(bytes) || HoldsUtf8BeyondAscii(bytes))
        return {bytes, TTextEncoding::Utf8};
    return {QString::fromLatin1(bytes).toUtf8(), TTextEncoding::Latin1};
}

} // namespace

QString SpecialScriptRefusal(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isFile() && !info.isDir() ? rsSpecialFileNotOpened.arg(path) : QString();
}

QString OpenRefusal(const QString &path)
{
    if (const QString refusal = SpecialScriptRefusal(path); !refusal.isEmpty())
        return refusal;
    const QFileInfo info(path);
    if (info.isDir())
        return rsFolderNotOpened.arg(path);
    if (!info.isFile())
        return rsFileDoesNotExist.arg(path);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString() : rsScriptNotRead.arg(path, file.errorString());
}

TScriptText ReadScriptText(const QString &path)
{
    if (const QString refusal = OpenRefusal(path); !refusal.isEmpty())
        throw std::runtime_error(refusal.toStdString());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(rsScriptNotRead.arg(path, file.errorString()).toStdString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error(rsScriptNotRead.arg(path, file.errorString()).toStdString());
    const auto [editorBytes, encoding] = DecodeScript(path, bytes);
    return {editorBytes, QString::fromUtf8(editorBytes), LineEndOf(editorBytes), encoding};
}

QString EncodingName(TTextEncoding encoding)
{
    switch (encoding) {
    case TTextEncoding::Latin1: return QStringLiteral("Latin-1 (ISO 8859-1)");
    case TTextEncoding::Utf8Bom: return QStringLiteral("UTF-8 with byte order mark");
    case TTextEncoding::Utf16Le: return QStringLiteral("UTF-16 (little-endian)");
    case TTextEncoding::Utf16Be: return QStringLiteral("UTF-16 (big-endian)");
    case TTextEncoding::Utf8: break;
    }
    return QStringLiteral("UTF-8");
}

QString FirstCharacterOutside(const QByteArray &editorBytes, TTextEncoding encoding)
{
    const TDocumentText document(editorBytes);
    const QString &text = document.Text();
    qsizetype at = -1;
    if (encoding == TTextEncoding::Latin1) {
        // A stray byte's character lies beyond the first 256 as well.
        const auto outside = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() > 0xFF; });
        at = outside == text.cend() ? -1 : outside - text.cbegin();
    } else if (encoding == TTextEncoding::Utf16Le || encoding == TTextEncoding::Utf16Be) {
        at = TDocumentText::FirstStray(text);
    }
    if (at < 0)
        return QString();
    // A character beyond the first 65536 takes two code units.
    return text.mid(at, text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1);
}

QString CannotHoldQuestion(const QString &path, const QByteArray &editorBytes, TTextEncoding encoding)
{
    const QString outside = FirstCharacterOutside(editorBytes, encoding);
    if (outside.isEmpty())
        return QString();
    const std::optional<unsigned char> stray = TDocumentText::FirstStrayByte(outside);
    const QString what = stray ? rsTheStrayByte.arg(QString::number(*stray, 16).toUpper()) : rsTheCharacter.arg(outside);
    // UTF-8 spells ASCII as Latin-1 does, and nothing as UTF-16 does.
    const QString changes = encoding == TTextEncoding::Latin1 ? rsOtherCharactersChangeToo : rsEveryCharacterChanges;
    return rsEncodingCannotHold.arg(path, EncodingName(encoding), what, EncodingName(TTextEncoding::Utf8), changes);
}

bool WriteScriptText(const QString &path, const QByteArray &editorBytes, TTextEncoding encoding, QString *error)
{
    const TWriteFailure failure = WriteWholeFile(path, EncodeScript(editorBytes, encoding));
    if (failure && error)
        *error = *failure;
    return !failure;
}

TFileStamp FileStampOf(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return {};
    return FileVersionOf(path);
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
