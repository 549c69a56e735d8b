// The ordered ini file.
#include "core/TIniFile.h"

#include "core/WholeFileWriter.h"
#include "core/kelmorastrings.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <limits>

namespace {

QString Folded(const QString &name)
{
    return name.toCaseFolded();
}

enum class ContentState { Read, Unreadable, TooBig, Linked };

struct Content {
    ContentState State = ContentState::Read;
    QByteArray Bytes;  // empty for a file that does not exist
};

// Only a regular file is read: a pipe or a device named local.ini would
// block the read or never end it. A link is not read either: the program's
// own files are plain files, and a link's target is some other file, which
// saving would rewrite.
Content ReadContent(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (info.isSymLink())
        return {ContentState::Linked, {}};
    if (!info.exists())
        return {};
    if (!info.isFile())
        return {ContentState::Unreadable, {}};
    if (info.size() > TIniFile::MaxFileSize)
        return {ContentState::TooBig, {}};
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {ContentState::Unreadable, {}};
    // The size may have grown since it was asked.
    QByteArray bytes = file.read(TIniFile::MaxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return {ContentState::Unreadable, {}};
    if (bytes.size() > TIniFile::MaxFileSize)
        return {ContentState::TooBig, {}};
    return {ContentState::Read, bytes};
}

bool IsUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    return !decoder.hasError();
}

bool FitsLatin1(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

// The first line of a key repeated in a section is the one read and written.
using LineAt = std::pair<std::size_t, std::size_t>;

void KeepFirst(QHash<QString, LineAt> &map, const QString &key, LineAt value)
{
    if (!map.contains(key))
        map.insert(key, value);
}

// Why the file was not read, or nothing.
QString Refusal(ContentState state, const QString &fileName)
{
    switch (state) {
    case ContentState::Read:
        return {};
    case ContentState::Unreadable:
        return rsIniFileUnreadable.arg(fileName);
    case ContentState::TooBig:
        return rsIniFileTooLarge.arg(fileName).arg(TIniFile::MaxFileSize / (1024 * 1024));
    case ContentState::Linked:
        return rsIniFileIsLink.arg(fileName);
    }
    return {};
}

} // namespace

TIniFile::TIniFile(const QString &fileName)
    : fileName_(fileName)
{
    const Content content = ReadContent(fileName);
    document_ = Parse(content.Bytes, fileName);
    if (content.State == ContentState::TooBig || content.State == ContentState::Linked)
        document_.Refused.prepend(Refusal(content.State, fileName));
}

TIniFile::Document TIniFile::Parse(const QByteArray &content, const QString &fileName)
{
    Document document;
    document.Latin1 = !IsUtf8(content);
    const qsizetype firstEnd = content.indexOf('\n');
    document.Crlf = firstEnd > 0 && content[firstEnd - 1] == '\r';
    document.Sections.resize(1);  // the unnamed part before the first header
    const QList<QByteArray> lines = content.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray &raw = lines[i];
        if (i == lines.size() - 1 && raw.isEmpty())
            break;  // the line end after the last line
        QString text = document.Latin1 ? QString::fromLatin1(raw) : QString::fromUtf8(raw);
        if (i == 0 && text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);  // a byte order mark stays in Raw only
        if (text.endsWith(u'\r'))
            text.chop(1);
        const QString trimmed = text.trimmed();
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            const QString name = trimmed.mid(1, trimmed.size() - 2).trimmed();
            document.Index[Folded(name)].Sections.push_back(document.Sections.size());
            document.Sections.push_back({name, raw, {}});
            continue;
        }
        auto &section = document.Sections.back();
        const qsizetype equals = text.indexOf(u'=');
        if (equals > 0 && !trimmed.startsWith(u';') && !trimmed.startsWith(u'#')) {
            const QString key = text.left(equals).trimmed();
            if (!key.isEmpty()) {
                if (document.Sections.size() > 1) {
                    KeepFirst(document.Index[Folded(section.Name)].Keys, Folded(key),
                              {document.Sections.size() - 1, section.Lines.size()});
                }
                section.Lines.push_back({key, text.mid(equals + 1).trimmed(), raw});
                continue;
            }
        }
        section.Lines.push_back({{}, {}, raw});
    }
    for (std::size_t s = 1; s < document.Sections.size(); ++s) {
        for (const Line &line : document.Sections[s].Lines) {
            if (line.Value.size() > MaxValueLength)
                document.Refused << rsIniValueTooLong.arg(fileName, document.Sections[s].Name, line.Key)
                                        .arg(MaxValueLength);
        }
    }
    return document;
}

// Rebuilds the key index of one name after lines were taken out.
void TIniFile::IndexKeys(Document &document, Named &named)
{
    named.Keys.clear();
    for (const std::size_t s : named.Sections) {
        const auto &lines = document.Sections[s].Lines;
        for (std::size_t l = 0; l < lines.size(); ++l) {
            if (!lines[l].Key.isEmpty())
                KeepFirst(named.Keys, Folded(lines[l].Key), {s, l});
        }
    }
}

const TIniFile::Line *TIniFile::Find(const QString &section, const QString &key) const
{
    const auto named = document_.Index.constFind(Folded(section));
    if (named == document_.Index.cend())
        return nullptr;
    const auto at = named->Keys.constFind(Folded(key));
    if (at == named->Keys.cend())
        return nullptr;
    const Line &line = document_.Sections[at->first].Lines[at->second];
    return line.Value.size() > MaxValueLength ? nullptr : &line;
}

QStringList TIniFile::Refused() const
{
    return document_.Refused;
}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &deflt) const
{
    const Line *line = Find(section, key);
    return line ? line->Value : deflt;
}

qint64 TIniFile::ReadInt64(const QString &section, const QString &key, qint64 deflt) const
{
    const Line *line = Find(section, key);
    if (!line)
        return deflt;
    bool ok = false;
    const qint64 value = line->Value.toLongLong(&ok);
    return ok ? value : deflt;
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int deflt) const
{
    const qint64 value = ReadInt64(section, key, deflt);
    // Colour values are written by some writers as unsigned 32-bit numbers.
    if (value > std::numeric_limits<int>::max() && value <= 0xFFFFFFFFll)
        return static_cast<int>(static_cast<quint32>(value));
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return deflt;
    return static_cast<int>(value);
}

bool TIniFile::ReadBool(const QString &section, const QString &key, bool deflt) const
{
    return ReadInt64(section, key, deflt ? 1 : 0) != 0;
}

bool TIniFile::SectionExists(const QString &section) const
{
    return document_.Index.contains(Folded(section));
}

bool TIniFile::ValueExists(const QString &section, const QString &key) const
{
    return Find(section, key) != nullptr;
}

QStringList TIniFile::ReadSections() const
{
    QStringList names;
    for (std::size_t s = 1; s < document_.Sections.size(); ++s) {
        if (!document_.Sections[s].Erased)
            names << document_.Sections[s].Name;
    }
    return names;
}

QStringList TIniFile::ReadSection(const QString &section) const
{
    QStringList keys;
    const auto named = document_.Index.constFind(Folded(section));
    if (named == document_.Index.cend())
        return keys;
    for (const std::size_t s : named->Sections) {
        for (const Line &line : document_.Sections[s].Lines) {
            if (!line.Key.isEmpty())
                keys << line.Key;
        }
    }
    return keys;
}

void TIniFile::Apply(Document &document, const Edit &edit)
{
    auto &sections = document.Sections;
    if (const auto *write = std::get_if<Write>(&edit)) {
        Named &named = document.Index[Folded(write->Section)];
        const QString key = Folded(write->Key);
        if (const auto at = named.Keys.constFind(key); at != named.Keys.cend()) {
            Line &line = sections[at->first].Lines[at->second];
            line.Value = write->Value;
            line.Raw.clear();
            return;
        }
        if (named.Sections.empty()) {
            // A blank line between sections, as the file's readers expect.
            std::size_t last = sections.size() - 1;
            while (last > 0 && sections[last].Erased)
                --last;
            auto &previous = sections[last].Lines;
            if (!previous.empty() && (!previous.back().Key.isEmpty() || !previous.back().Raw.trimmed().isEmpty()))
                previous.push_back({});
            named.Sections.push_back(sections.size());
            sections.push_back({write->Section, {}, {}});
        }
        const std::size_t s = named.Sections.front();
        auto &lines = sections[s].Lines;
        // New keys go after the last key, before trailing blank lines; only
        // keyless lines move, so the index stays right.
        std::size_t at = lines.size();
        while (at > 0 && lines[at - 1].Key.isEmpty() && lines[at - 1].Raw.trimmed().isEmpty())
            --at;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), {write->Key, write->Value, {}});
        named.Keys.insert(key, {s, at});
    } else if (const auto *erase = std::get_if<Erase>(&edit)) {
        const auto named = document.Index.find(Folded(erase->Section));
        if (named == document.Index.end())
            return;
        for (const std::size_t s : named->Sections)
            sections[s].Erased = true;
        document.Index.erase(named);
    } else if (const auto *remove = std::get_if<Delete>(&edit)) {
        const auto named = document.Index.find(Folded(remove->Section));
        if (named == document.Index.end() || !named->Keys.contains(Folded(remove->Key)))
            return;
        for (const std::size_t s : named->Sections) {
            std::erase_if(sections[s].Lines, [&](const Line &line) {
                return !line.Key.isEmpty() && line.Key.compare(remove->Key, Qt::CaseInsensitive) == 0;
            });
        }
        IndexKeys(document, *named);
    }
}

void TIniFile::Record(Edit edit)
{
    Apply(document_, edit);
    edits_.push_back(std::move(edit));
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    // A line end inside a value would split it into a second line.
    QString clean = value;
    clean.replace(u'\r', u' ').replace(u'\n', u' ');
    Record(Write{section, key, clean});
}

void TIniFile::WriteInteger(const QString &section, const QString &key, qint64 value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::EraseSection(const QString &section)
{
    Record(Erase{section});
}

void TIniFile::DeleteKey(const QString &section, const QString &key)
{
    Record(Delete{section, key});
}

QByteArray TIniFile::ToBytes() const
{
    // Each line as its bytes read or as the text the program wrote. A Latin-1
    // file stays Latin-1 unless that text holds a character Latin-1 lacks:
    // then the whole file turns UTF-8, its other lines converted, rather than
    // that character being lost.
    std::vector<std::pair<const QByteArray *, QString>> lines;
    bool latin1 = document_.Latin1;
    const auto written = [&](const QString &text) {
        latin1 = latin1 && FitsLatin1(text);
        lines.emplace_back(nullptr, text);
    };
    for (std::size_t s = 0; s < document_.Sections.size(); ++s) {
        const Section &section = document_.Sections[s];
        if (section.Erased)
            continue;
        if (s > 0 && section.Header.isEmpty())
            written(u'[' + section.Name + u']');
        else if (s > 0)
            lines.emplace_back(&section.Header, QString());
        for (const Line &line : section.Lines) {
            if (line.Raw.isEmpty())  // rewritten, or the blank line put before a new section
                written(line.Key.isEmpty() ? QString() : line.Key + u'=' + line.Value);
            else
                lines.emplace_back(&line.Raw, QString());
        }
    }
    const QByteArray end = document_.Crlf ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    QByteArray content;
    for (const auto &[raw, text] : lines) {
        if (!raw)
            content += (latin1 ? text.toLatin1() : text.toUtf8()) + end;
        else if (document_.Latin1 && !latin1)
            content += QString::fromLatin1(*raw).toUtf8() + '\n';
        else
            content += *raw + '\n';
    }
    return content;
}

bool TIniFile::UpdateFile(QString *error)
{
    // Writing over a file that could not be read would lose all of it.
    const Content content = ReadContent(fileName_);
    if (content.State != ContentState::Read) {
        if (error)
            *error = Refusal(content.State, fileName_);
        return false;
    }
    Document fresh = Parse(content.Bytes, fileName_);
    for (const Edit &edit : edits_)
        Apply(fresh, edit);
    document_ = std::move(fresh);

    // The settings name the user's folders and commands: the program's own
    // file, private to its owner.
    if (const TWriteFailure failure = WriteWholeFile(fileName_, ToBytes(), TFileOwner::Program)) {
        if (error)
            *error = *failure;
        return false;
    }
    edits_.clear();
    return true;
}
