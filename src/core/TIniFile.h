// An ordered ini file: sections and keys kept in file order, names looked up
// without regard to case, values stored as they are (no escaping), Booleans
// as 1 and 0. Changes are kept as a list of edits and replayed onto a fresh
// read of the file when it is saved, so two writers of one file never drop
// each other's sections. Lines that no edit touches are written back as the
// bytes they were read as (text in another encoding, odd line ends), and a
// file that exists but cannot be read is never overwritten.
#pragma once

#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

class TIniFile {
public:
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
        QByteArray Raw;  // the line as read, without its line feed; empty once rewritten
    };
    struct Section {
        QString Name;
        QByteArray Header;  // lines before the first section have no header
        std::vector<Line> Lines;
    };
    struct Write { QString Section, Key, Value; };
    struct Erase { QString Section; };
    struct Delete { QString Section, Key; };
    using Edit = std::variant<Write, Erase, Delete>;

    static std::vector<Section> Parse(const QByteArray &content);
    static void Apply(std::vector<Section> &sections, const Edit &edit);
    const Line *Find(const QString &section, const QString &key) const;
    void Record(Edit edit);

    QString fileName_;
    std::vector<Section> sections_;
    std::vector<Edit> edits_;
};
