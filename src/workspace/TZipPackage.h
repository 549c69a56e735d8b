// A zip file written front to back onto a device, laid out as OpenDocument
// packages require: entries without extra fields, a stored entry with its
// sizes in its header (the package's "mimetype" must be read at a fixed
// place), deflated entries streamed as they are produced and closed by a
// data descriptor. Used by the ODS export; at most 4 GB and 65,535 entries.
#pragma once

#include "workspace/ExportFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <memory>
#include <vector>

class QIODevice;
struct z_stream_s;

class TZipPackage {
public:
    explicit TZipPackage(QIODevice &out);
    ~TZipPackage();

    TExportError AddStored(const QByteArray &name, const QByteArray &data);
    // One deflated entry at a time: begun, filled by Append, ended.
    TExportError BeginDeflated(const QByteArray &name);
    TExportError Append(QByteArrayView data);
    TExportError EndDeflated();
    // The central directory; nothing may be added after it.
    TExportError Finish();

private:
    struct TEntry {
        QByteArray Name;
        quint16 Flags = 0;
        quint16 Method = 0;
        quint32 Crc = 0;
        quint64 Compressed = 0;
        quint64 Size = 0;
        quint64 Offset = 0;
    };

    TExportError Write(const QByteArray &bytes);
    void PutEntryFields(QByteArray &out, const TEntry &entry) const;
    TExportError PutLocalHeader(const TEntry &entry);
    TExportError Deflate(QByteArrayView data, int flush);

    QIODevice &out_;
    quint64 written_ = 0;
    quint16 dosTime_ = 0;
    quint16 dosDate_ = 0;
    std::vector<TEntry> entries_;
    std::unique_ptr<z_stream_s> deflater_;  // while a deflated entry is open
    QByteArray compressed_;
};
