// The ordered ini file.
#include "core/TIniFile.h"

#include "core/kelmorastrings.h"

#include <QFile>
#include <QSaveFile>
#include <limits>
#include <optional>

namespace {

bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The file's bytes; empty for a file that does not exist, nothing for one
// that exists and cannot be read.
std::optional<QByteArray> ReadContent(const QString &fileName)
{
    QFile file(fileName);
    if (!file.exists())
        return QByteArray();
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return content;
}

} // namespace

TIniFile::TIniFile(const QString &fileName)
    : fileName_(fileName), sections_(Parse(ReadContent(fileName).value_or(QByteArray())))
{
}

std::vector<TIniFile::Section> TIniFile::Parse(const QByteArray &content)
{
    std::vector<Section> sections(1);  // the unnamed part before the first header
    const QList<QByteArray> lines = content.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray &raw = lines[i];
        if (i == lines.size() - 1 && raw.isEmpty())
            break;  // the line end after the last line
        // Names and values are UTF-8; bytes that are not stay in Raw.
        QString text = QString::fromUtf8(raw);
        if (text.endsWith(u'\r'))
            text.chop(1);
        const QString trimmed = text.trimmed();
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            sections.push_back({trimmed.mid(1, trimmed.size() - 2).trimmed(), raw, {}});
            continue;
        }
        const qsizetype equals = text.indexOf(u'=');
        if (equals > 0 && !trimmed.startsWith(u';') && !trimmed.startsWith(u'#')) {
            const QString key = text.left(equals).trimmed();
            if (!key.isEmpty()) {
                sections.back().Lines.push_back({key, text.mid(equals + 1).trimmed(), raw});
                continue;
            }
        }
        sections.back().Lines.push_back({{}, {}, raw});
    }
    return sections;
}

const TIniFile::Line *TIniFile::Find(const QString &section, const QString &key) const
{
    for (std::size_t s = 1; s < sections_.size(); ++s) {
        if (!SameName(sections_[s].Name, section))
            continue;
        for (const Line &line : sections_[s].Lines) {
            if (!line.Key.isEmpty() && SameName(line.Key, key))
                return &line;
        }
    }
    return nullptr;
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
    for (std::size_t s = 1; s < sections_.size(); ++s) {
        if (SameName(sections_[s].Name, section))
            return true;
    }
    return false;
}

bool TIniFile::ValueExists(const QString &section, const QString &key) const
{
    return Find(section, key) != nullptr;
}

QStringList TIniFile::ReadSections() const
{
    QStringList names;
    for (std::size_t s = 1; s < sections_.size(); ++s)
        names << sections_[s].Name;
    return names;
}

QStringList TIniFile::ReadSection(const QString &section) const
{
    QStringList keys;
    for (std::size_t s = 1; s < sections_.size(); ++s) {
        if (!SameName(sections_[s].Name, section))
            continue;
        for (const Line &line : sections_[s].Lines) {
            if (!line.Key.isEmpty())
                keys << line.Key;
        }
    }
    return keys;
}

void TIniFile::Apply(std::vector<Section> &sections, const Edit &edit)
{
    if (const auto *write = std::get_if<Write>(&edit)) {
        Section *target = nullptr;
        for (std::size_t s = 1; s < sections.size() && !target; ++s) {
            if (SameName(sections[s].Name, write->Section))
                target = &sections[s];
        }
        if (!target) {
            // A blank line between sections, as the file's readers expect.
            auto &previous = sections.back().Lines;
            if (!previous.empty() && !previous.back().Raw.trimmed().isEmpty())
                previous.push_back({});
            sections.push_back({write->Section, (u'[' + write->Section + u']').toUtf8(), {}});
            target = &sections.back();
        }
        for (Line &line : target->Lines) {
            if (!line.Key.isEmpty() && SameName(line.Key, write->Key)) {
                line.Value = write->Value;
                line.Raw.clear();
                return;
            }
        }
        // New keys go after the last key, before trailing blank lines.
        auto at = target->Lines.end();
        while (at != target->Lines.begin() && std::prev(at)->Key.isEmpty()
               && std::prev(at)->Raw.trimmed().isEmpty())
            --at;
        target->Lines.insert(at, {write->Key, write->Value, {}});
    } else if (const auto *erase = std::get_if<Erase>(&edit)) {
        for (std::size_t s = sections.size(); s-- > 1;) {
            if (SameName(sections[s].Name, erase->Section))
                sections.erase(sections.begin() + static_cast<std::ptrdiff_t>(s));
        }
    } else if (const auto *remove = std::get_if<Delete>(&edit)) {
        for (std::size_t s = 1; s < sections.size(); ++s) {
            if (!SameName(sections[s].Name, remove->Section))
                continue;
            auto &lines = sections[s].Lines;
            std::erase_if(lines, [&](const Line &line) {
                return !line.Key.isEmpty() && SameName(line.Key, remove->Key);
            });
        }
    }
}

void TIniFile::Record(Edit edit)
{
    Apply(sections_, edit);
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
    QByteArray content;
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        const Section &section = sections_[s];
        if (s > 0)
            content += section.Header + '\n';
        for (const Line &line : section.Lines)
            content += (line.Raw.isEmpty() && !line.Key.isEmpty() ? (line.Key + u'=' + line.Value).toUtf8() : line.Raw)
                       + '\n';
    }
    return content;
}

bool TIniFile::UpdateFile(QString *error)
{
    // Writing over a file that could not be read would lose all of it.
    const std::optional<QByteArray> content = ReadContent(fileName_);
    if (!content) {
        if (error)
            *error = rsIniFileUnreadable.arg(fileName_);
        return false;
    }
    std::vector<Section> fresh = Parse(*content);
    for (const Edit &edit : edits_)
        Apply(fresh, edit);
    sections_ = std::move(fresh);

    QSaveFile file(fileName_);
    if (!file.open(QIODevice::WriteOnly) || file.write(ToBytes()) < 0 || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    edits_.clear();
    return true;
}
