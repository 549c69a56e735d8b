// The bytes of an editor's document as text that spells every byte back
// exactly: valid UTF-8 becomes its characters, each stray byte one character
// of its own (a lone low surrogate, U+DC00 plus the byte's value, which no
// valid UTF-8 and no typed text holds). Commands that work on text (find
// and replace, the line and case commands, completion) read the document
// through it, so that their character positions map onto exact bytes and the
// bytes they do not change are written back as they were.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The length of the UTF-8 character of more than one byte at bytes[at], or 0
// when none starts there (overlong forms and surrogates are none).
int Utf8SequenceAt(const QByteArray &bytes, qsizetype at);

class TDocumentText {
public:
    explicit TDocumentText(const QByteArray &bytes);

    const QString &Text() const { return text_; }
    // The byte offset where the character at the index starts; the index
    // may be the text's end.
    int ToByte(int character) const;
    // The character that holds the byte (the end for the bytes' end).
    int ToCharacter(int byte) const;

    // The bytes the text spells: its inverse.
    static QByteArray Bytes(QStringView text);
    // Where the first stray byte of the text is, or -1.
    static qsizetype FirstStray(QStringView text);
    // The value of the first stray byte the text holds.
    static std::optional<unsigned char> FirstStrayByte(QStringView text);

private:
    QString text_;
    QList<int> byteAt_;  // per character, and one more for the end
};
