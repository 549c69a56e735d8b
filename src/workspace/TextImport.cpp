// Separator guess, field splitting and the import file written for Octave.
#include "workspace/TextImport.h"

#include "core/RequestGuard.h"
#include "core/CommandCatalogue.h"
#include "core/FileUtilities.h"
#include "core/OctaveQuoting.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <deque>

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
    // A bounded head: a file of one huge line must not be read whole for
    // twenty lines of preview; a line the head cuts shows cut.
    const std::optional<TFileHead> head = ReadFileHead(file, ImportPreviewBytes);
    if (!head)
        return std::nullopt;
    QStringList lines = QString::fromUtf8(head->Bytes).split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast();  // the line end after the last line
    if (lines.size() > count)
        lines.resize(count);
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

namespace {

// The file's text decoded chunk by chunk and cut into fields and lines with
// the split rules of ImportFields, holding no more than one field at a time.
// A field longer than MaxImportFieldLength is kept cut, marked too long.
class TFieldReader {
public:
    struct Field {
        QStringView Text;
        bool TooLong = false;
    };
    // onField(const Field &) for each field, onLineEnd() after each line;
    // either may return false to stop. False when the file cannot be read.
    template <typename OnField, typename OnLineEnd>
    static bool Read(const QString &fileName, const QString &separator, OnField onField, OnLineEnd onLineEnd)
    {
        QFile in(fileName);
        if (!in.open(QIODevice::ReadOnly))
            return false;
        TFieldReader reader(separator);
        QStringDecoder decoder(QStringDecoder::Utf8);
        bool going = true;
        const auto step = [&](QChar c) {
            if (c != u'\n') {
                reader.Add(c, onField, going);
                return;
            }
            going = reader.EndLine(onField) && onLineEnd();
        };
        while (going && !in.atEnd()) {
            const QByteArray chunk = in.read(ImportChunkBytes);
            if (in.error() != QFileDevice::NoError)
                return false;
            const QString text = decoder(chunk);
            for (qsizetype i = 0; going && i < text.size(); ++i)
                step(text[i]);
        }
        if (going && reader.lineHasText_)
            going = reader.EndLine(onField) && onLineEnd();
        return true;
    }

private:
    explicit TFieldReader(const QString &separator) : separator_(separator) {}

    template <typename OnField>
    void Add(QChar c, OnField &onField, bool &going)
    {
        lineHasText_ = true;
        afterSeparator_ = false;
        if (field_.size() <= MaxImportFieldLength + separator_.size())
            field_ += c;
        else
            tooLong_ = true;
        if (separator_.size() == 1) {
            if (c != separator_[0])
                return;
        } else {
            tail_ += c;
            if (tail_.size() > separator_.size())
                tail_.remove(0, 1);
            if (separator_.isEmpty() || tail_ != separator_)
                return;
        }
        field_.chop(separator_.size());
        going = onField(Field{field_, tooLong_ || field_.size() > MaxImportFieldLength});
        field_.clear();
        tail_.clear();
        tooLong_ = false;
        afterSeparator_ = true;
    }

    // A line that ends with the separator has no field after it; an empty
    // line has none at all.
    template <typename OnField>
    bool EndLine(OnField &onField)
    {
        if (field_.endsWith(u'\r'))
            field_.chop(1);
        bool going = true;
        if (lineHasText_ && !afterSeparator_)
            going = onField(Field{field_, tooLong_ || field_.size() > MaxImportFieldLength});
        field_.clear();
        tail_.clear();
        tooLong_ = false;
        lineHasText_ = false;
        afterSeparator_ = false;
        return going;
    }

    QString separator_;
    QString field_;
    QString tail_;  // the last characters, matched against the separator
    bool tooLong_ = false;
    bool lineHasText_ = false;
    bool afterSeparator_ = false;
};

// As Octave's ASCII load reads a number: a sign, digits with an optional
// point, an optional exponent; or NaN, Inf and NA in any case.
bool IsAsciiNumber(QStringView field)
{
    qsizetype i = 0;
    const qsizetype n = field.size();
    if (i < n && (field[i] == u'+' || field[i] == u'-'))
        ++i;
    const QStringView rest = field.mid(i);
    if (rest.compare(u"nan", Qt::CaseInsensitive) == 0 || rest.compare(u"inf", Qt::CaseInsensitive) == 0
        || rest.compare(u"na", Qt::CaseInsensitive) == 0)
        return true;
    const auto digits = [&] {
        const qsizetype from = i;
        while (i < n && field[i] >= u'0' && field[i] <= u'9')
            ++i;
        return i - from;
    };
    qsizetype mantissa = digits();
    if (i < n && field[i] == u'.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return false;
    if (i < n && (field[i] == u'e' || field[i] == u'E')) {
        ++i;
        if (i < n && (field[i] == u'+' || field[i] == u'-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == n;
}

} // namespace

QString WriteImportFile(const QString &source, const QString &target, const QString &separator,
                        const TImportIgnore &ignore, bool *onlyNumbers)
{
    // First pass: the lines, and the widest kept line, which fixes the
    // column count so that no number of a longer line is dropped. The lines
    // that LastRows leaves out are known only at the end: the field counts of
    // the latest LastRows lines wait in a window until a later line shows
    // that they are kept.
    qsizetype total = 0;
    qsizetype lineFields = 0;
    qsizetype columns = 0;
    std::deque<qsizetype> latest;
    if (!TFieldReader::Read(
            source, separator,
            [&](const TFieldReader::Field &) {
                ++lineFields;
                return true;
            },
            [&] {
                if (total >= ignore.FirstRows) {
                    latest.push_back(lineFields);
                    if (static_cast<qsizetype>(latest.size()) > std::max(ignore.LastRows, 0)) {
                        columns = std::max(columns, latest.front());
                        latest.pop_front();
                    }
                }
                ++total;
                lineFields = 0;
                return true;
            })) {
        QFile in(source);
        in.open(QIODevice::ReadOnly);
        return in.errorString();
    }
    // An empty file counts as one empty line.
    total = std::max<qsizetype>(total, 1);
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return out.errorString();
    QTextStream written(&out);
    bool numbers = true;
    bool tooLong = false;
    qsizetype writtenFields = 0;
    // A caller that checks for numbers has no use for the rest after the
    // first field that is none; a field past the bound ends every import.
    const auto going = [&] { return !tooLong && (numbers || !onlyNumbers); };
    qsizetype line = 0;
    qsizetype field = 0;
    const auto kept = [&] { return line >= ignore.FirstRows && line < total - ignore.LastRows; };
    const auto write = [&](QStringView text) {
        const QStringView trimmed = text.trimmed();
        if (trimmed.isEmpty()) {
            written << QStringLiteral("NaN ");
        } else {
            numbers = numbers && IsAsciiNumber(trimmed);
            written << trimmed << u' ';
        }
        ++writtenFields;
    };
    const auto inColumns = [&](qsizetype f) { return f >= ignore.FirstColumns && f < columns - ignore.LastColumns; };
    const bool read = TFieldReader::Read(
        source, separator,
        [&](const TFieldReader::Field &f) {
            if (kept() && inColumns(field)) {
                if (f.TooLong)
                    tooLong = true;
                else
                    write(f.Text);
            }
            ++field;
            return going();
        },
        [&] {
            if (kept()) {
                for (; field < columns - ignore.LastColumns; ++field) {
                    if (inColumns(field))
                        write({});
                }
                written << "\r\n";
            }
            ++line;
            field = 0;
            return going();
        });
    written.flush();
    if (onlyNumbers)
        *onlyNumbers = numbers && !tooLong && writtenFields > 0;
    if (!read)
        return QFile(source).errorString();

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
    return WorkspaceName(name, TWorkspaceUse::Write) + FormatStr1(GetCommandTemplate(27), *quoted);
}
