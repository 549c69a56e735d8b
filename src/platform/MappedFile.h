// A file taken over by mapping it into memory instead of reading it: its
// pages come into memory only when they are touched, so a viewer page of
// millions of values costs resident memory only for the part that is shown.
// The file leaves its folder when it is taken over where the system allows
// that for a mapped file (Linux: the mapping outlives the name), and when the
// mapping is released where it does not (Windows).
#pragma once

#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <memory>

class TMappedFile {
public:
    // Maps the file and removes it; nothing (and the file left as it is)
    // when it cannot be opened or mapped, or is larger than maxBytes.
    static std::unique_ptr<TMappedFile> Take(const QString &name, qint64 maxBytes);
    ~TMappedFile();

    TMappedFile(const TMappedFile &) = delete;
    TMappedFile &operator=(const TMappedFile &) = delete;

    QByteArrayView Bytes() const { return {reinterpret_cast<const char *>(data_), size_}; }

private:
    TMappedFile() = default;

    QFile file_;
    uchar *data_ = nullptr;
    qsizetype size_ = 0;
};
