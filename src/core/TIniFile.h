// An ordered ini file: sections and keys kept in file order, names looked up
// without regard to case through a hash index (so reading is linear in the
// file), values stored as they are (no escaping), Booleans as 1 and 0.
// Changes are kept as a list of edits and replayed onto a fresh read of the
// file when it is saved, so two writers of one file never drop each other's
// sections. Lines that no edit touches are written back as the bytes they
// were read as; lines the program writes keep the file's encoding (UTF-8, or
// Latin-1 for a file that is not valid UTF-8) and its line ends. A file that
// exists but cannot be read, is beyond MaxFileSize or is a symbolic link is
// never written over (a link is not read either).
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>
#include <variant>
#include <vector>

class TIniFile {
public:
    // Far beyond any settings file a person keeps; a bigger one is neither
    // read nor written over.
    static constexpr qint64 MaxFileSize = 16 * 1024 * 1024;
    // A longer value reads as missing (its default) and is reported.
    static constexpr qsizetype MaxValueLength = 32 * 1024;

    explicit TIniFile(const QString &fileName);

    QString FileName() const { return fileName_; }

    QString ReadString(const QString &section, const QString &key, const QString &deflt) const;
    // A value that is not a whole number reads as the default.
    qint64 ReadInt64(const QString &section, const QString &key, qint64 deflt) const;
    int ReadInteger(const QString &section, const QString &key, int deflt) const;
    bool ReadBool(const QString &section, const QString &key, bool deflt) const;
    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    QStringList ReadSections() const;
    QStringList ReadSection(const QString &section) const;  // the keys, in order

    // What reading refused: a file beyond MaxFileSize, values beyond
    // MaxValueLength. One text per refusal, for the session log.
    QStringList Refused() const;

    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, qint64 value);
    void WriteBool(const QString &section, const QString &key, bool value);
    void EraseSection(const QString &section);
    void DeleteKey(const QString &section, const QString &key);

    // Re-reads the file, replays the edits made since the last save and writes
    // it atomically. False with a message when it cannot be read or written.
    bool UpdateFile(QString *error = nullptr);

    // The whole file, as it would be written now.
    QByteArray ToBytes() const;

private:
    struct Line {
        QString Key;     // empty for comments and blank lines
        QString Value;
        QByteArray Raw;  // the line as read, without its line end; empty once rewritten
    };
    struct Section {
        QString Name;
        QByteArray Header;  // lines before the first section have no header
        std::vector<Line> Lines;
        bool Erased = false;  // left in place so that the index stays valid
    };
    // The sections of one name (a file may repeat a header) and, for each
    // key among them, where its first line is.
    struct Named {
        std::vector<std::size_t> Sections;
        QHash<QString, std::pair<std::size_t, std::size_t>> Keys;
    };
    struct Document {
        std::vector<Section> Sections;
        QHash<QString, Named> Index;  // by the case-folded section name
        bool Latin1 = false;          // not valid UTF-8: read and written as Latin-1
        bool Crlf = false;            // its lines end with CR LF
        QStringList Refused;  // messages, for the session log
    };
    struct Write { QString Section, Key, Value; };
    struct Erase { QString Section; };
    struct Delete { QString Section, Key; };
    using Edit = std::variant<Write, Erase, Delete>;

    static Document Parse(const QByteArray &content, const QString &fileName);
    static void IndexKeys(Document &document, Named &named);
    static void Apply(Document &document, const Edit &edit);
    const Line *Find(const QString &section, const QString &key) const;
    void Record(Edit edit);

    QString fileName_;
    Document document_;
    std::vector<Edit> edits_;
};
