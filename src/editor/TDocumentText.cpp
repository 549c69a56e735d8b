// The exact text of an editor's bytes.
#include "editor/TDocumentText.h"

#include <algorithm>

namespace {

// Only bytes 0x80 to 0xFF can be stray, since each byte below 0x80 decodes as ASCII, so stray
// characters run from U+DC80 to U+DCFF.
constexpr char16_t StrayBase = 0xDC00;

// A stray byte's character, rather than the second half of a surrogate pair
// of the same value.
bool StrayAt(QStringView text, qsizetype i)
{
    const char16_t c = text.at(i).unicode();
    // Valid UTF-8 yields a low surrogate only right after its high half, so a high surrogate
    // before one marks a real pair.
    return c >= StrayBase + 0x80 && c <= StrayBase + 0xFF && (i == 0 || !text.at(i - 1).isHighSurrogate());
}

} // namespace

int Utf8SequenceAt(const QByteArray &bytes, qsizetype at)
{
    // Reading past the end gives 0, which is never a continuation byte, so a sequence cut off by
    // the end of the bytes counts as none.
    const auto byte = [&](qsizetype i) { return i < bytes.size() ? uchar(bytes.at(i)) : 0; };
    const auto continues = [&](qsizetype i) { return (byte(i) & 0xC0) == 0x80; };
    const uchar lead = byte(at);
    const uchar next = byte(at + 1);
    // Leads 0xC0 and 0xC1 are left out because every two-byte form they start is overlong.
    if (lead >= 0xC2 && lead <= 0xDF)
        return continues(at + 1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // After 0xE0 the second byte must be 0xA0 to 0xBF, which rejects overlong forms. After
        // 0xED it must be 0x80 to 0x9F, so for example ED A0 80, which would spell U+D800, gives
        // 0.
        const bool second = lead == 0xE0 ? next >= 0xA0 && next <= 0xBF
                          : lead == 0xED ? next >= 0x80 && next <= 0x9F
                                         : continues(at + 1);
        return second && continues(at + 2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // 0xF0 needs a second byte of at least 0x90, which rejects overlong forms. 0xF4 needs at
        // most 0x8F, which keeps the value at or below U+10FFFF, and leads from 0xF5 upwards fall
        // through to 0.
        const bool second = lead == 0xF0 ? next >= 0x90 && next <= 0xBF
                          : lead == 0xF4 ? next >= 0x80 && next <= 0x8F
                                         : continues(at + 1);
        return second && continues(at + 2) && continues(at + 3) ? 4 : 0;
    }
    return 0;
}

TDocumentText::TDocumentText(const QByteArray &bytes)
{
    text_.reserve(bytes.size());
    byteAt_.reserve(bytes.size() + 1);
    for (qsizetype at = 0; at < bytes.size();) {
        const uchar byte = uchar(bytes.at(at));
        // A length of 1 means ASCII and 0 means a stray byte. For example, 0xE9 followed by "x"
        // gives 0, so the byte becomes U+DCE9 at its own offset.
        const int length = byte < 0x80 ? 1 : Utf8SequenceAt(bytes, at);
        if (length <= 1) {
            text_.append(QChar(char16_t(length == 1 ? byte : StrayBase + byte)));
            byteAt_.append(int(at));
            ++at;
            continue;
        }
        const QString character = QString::fromUtf8(bytes.constData() + at, length);
        // A four-byte character decodes to two UTF-16 units, and both record the sequence's start,
        // so ToByte of either half returns that offset.
        for (qsizetype i = 0; i < character.size(); ++i)
            byteAt_.append(int(at));
        text_.append(character);
        at += length;
    }
    // This end entry lets ToByte(Text().size()) return bytes.size().
    byteAt_.append(int(bytes.size()));
}

int TDocumentText::ToByte(int character) const
{
    return byteAt_.at(std::clamp(character, 0, int(text_.size())));
}

int TDocumentText::ToCharacter(int byte) const
{
    // The end entry is left out of the searches so that no character index past the text can be
    // found.
    const auto end = byteAt_.cend() - 1;
    if (byte >= byteAt_.last())
        return int(text_.size());
    // The last character starting at or before the byte; of a surrogate
    // pair, its first half.
    const auto after = std::upper_bound(byteAt_.cbegin(), end, byte);
    // For "a", C3 A9, "b", byteAt_ is [0, 1, 3, 4]. Byte 2 is inside the é: upper_bound finds the
    // 3, start becomes 1, and lower_bound returns character 1.
    const int start = after == byteAt_.cbegin() ? 0 : *(after - 1);
    return int(std::lower_bound(byteAt_.cbegin(), end, start) - byteAt_.cbegin());
}

QByteArray TDocumentText::Bytes(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype run = 0;  // where the characters not yet spelled start
    const auto flush = [&](qsizetype to) {
        // Runs without stray characters are re-encoded as UTF-8, which reproduces the valid
        // sequences they were decoded from.
        bytes += text.mid(run, to - run).toUtf8();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!StrayAt(text, i))
            continue;
        flush(i);
        // Subtracting the base gives back the original byte. For example, "a", U+DCE9, "b" spells
        // the bytes 61 E9 62.
        bytes += char(text.at(i).unicode() - StrayBase);
        run = i + 1;
    }
    flush(text.size());
    return bytes;
}

qsizetype TDocumentText::FirstStray(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (StrayAt(text, i))
            return i;
    }
    return -1;
}

std::optional<unsigned char> TDocumentText::FirstStrayByte(QStringView text)
{
    const qsizetype at = FirstStray(text);
    if (at < 0)
        return std::nullopt;
    // For example, U+DCE9 gives 0xE9.
    return static_cast<unsigned char>(text.at(at).unicode() - StrayBase);
}
