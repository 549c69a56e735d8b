// Plug-in archives built by the tests with libarchive's zip writer: a good
// plug-in (info.ini, a button with its image, a scripts folder with one
// function and a program that records its argument) and hostile entries.
// Zip has no device or pipe entries: one is made by giving a file entry a
// device's or a pipe's mode in the central directory, as a crafted archive
// would; a size bomb declares there an unpacked size its data does not have.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QtEndian>
#include <archive.h>
#include <archive_entry.h>
#include <vector>

enum class TZipKind { File, Folder, SymbolicLink, Device, Pipe };

struct TZipEntry {
    QString Name;
    QByteArray Data;
    TZipKind Kind = TZipKind::File;
    QString Target;  // of a symbolic link
    int Mode = 0644;
    quint32 DeclaredSize = 0;  // when not 0, the directory claims this unpacked size
};

inline TZipEntry ZipFile(const QString &name, const QByteArray &data, int mode = 0644)
{
    return {name, data, TZipKind::File, QString(), mode};
}

inline TZipEntry ZipFolder(const QString &name)
{
    return {name, QByteArray(), TZipKind::Folder, QString(), 0755};
}

inline TZipEntry ZipLink(const QString &name, const QString &target)
{
    return {name, QByteArray(), TZipKind::SymbolicLink, target, 0777};
}

inline TZipEntry ZipDevice(const QString &name)
{
    return {name, QByteArray(), TZipKind::Device, QString(), 0644};
}

inline TZipEntry ZipPipe(const QString &name)
{
    return {name, QByteArray(), TZipKind::Pipe, QString(), 0644};
}

// A file whose directory entry claims size unpacked bytes.
inline TZipEntry ZipClaiming(const QString &name, const QByteArray &data, quint32 size)
{
    return {name, data, TZipKind::File, QString(), 0644, size};
}

namespace plugin_archives {

inline la_ssize_t WriteBlock(archive *, void *client, const void *data, size_t size)
{
    static_cast<QByteArray *>(client)->append(static_cast<const char *>(data), qsizetype(size));
    return la_ssize_t(size);
}

// Gives the named central-directory entries a character device's or a
// pipe's mode, and their declared sizes.
inline void MarkDirectory(QByteArray &zip, const std::vector<TZipEntry> &entries)
{
    for (qsizetype at = zip.indexOf("PK\x01\x02"); at >= 0; at = zip.indexOf("PK\x01\x02", at + 4)) {
        const quint16 length = qFromLittleEndian<quint16>(zip.constData() + at + 28);
        const QString name = QString::fromUtf8(zip.mid(at + 46, length));
        for (const TZipEntry &entry : entries) {
            if (entry.Name != name)
                continue;
            if (entry.Kind == TZipKind::Device || entry.Kind == TZipKind::Pipe)
                qToLittleEndian<quint32>((entry.Kind == TZipKind::Device ? 0020644u : 0010644u) << 16,
                                         zip.data() + at + 38);
            if (entry.DeclaredSize != 0)
                qToLittleEndian<quint32>(entry.DeclaredSize, zip.data() + at + 24);
        }
    }
}

} // namespace plugin_archives

// Writes the entries in order into a new zip file; false when libarchive
// refused one.
inline bool WriteZip(const QString &fileName, const std::vector<TZipEntry> &entries)
{
    QByteArray zip;
    archive *a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_open(a, &zip, nullptr, plugin_archives::WriteBlock, nullptr);
    bool ok = true;
    for (const TZipEntry &entry : entries) {
        archive_entry *e = archive_entry_new();
        const QByteArray name = entry.Name.toUtf8();
        archive_entry_set_pathname(e, name.constData());
        archive_entry_set_perm(e, entry.Mode);
        switch (entry.Kind) {
        case TZipKind::Folder:
            archive_entry_set_filetype(e, AE_IFDIR);
            break;
        case TZipKind::SymbolicLink:
            archive_entry_set_filetype(e, AE_IFLNK);
            archive_entry_set_symlink(e, entry.Target.toUtf8().constData());
            break;
        case TZipKind::File:
        case TZipKind::Device:
        case TZipKind::Pipe:
            archive_entry_set_filetype(e, AE_IFREG);
            // Without a size the sizes go after the data and into the
            // directory, where the reader takes them from.
            if (entry.DeclaredSize == 0)
                archive_entry_set_size(e, entry.Data.size());
            break;
        }
        ok = ok && archive_write_header(a, e) == ARCHIVE_OK;
        if (ok && !entry.Data.isEmpty() && entry.Kind != TZipKind::SymbolicLink)
            ok = archive_write_data(a, entry.Data.constData(), size_t(entry.Data.size())) == entry.Data.size();
        archive_entry_free(e);
    }
    ok = archive_write_close(a) == ARCHIVE_OK && ok;
    archive_write_free(a);
    plugin_archives::MarkDirectory(zip, entries);
    QFile file(fileName);
    return ok && file.open(QIODevice::WriteOnly) && file.write(zip) == zip.size();
}

inline QByteArray PngImage()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// info.ini of the plug-in; keys listed in drop are left out.
inline QByteArray PluginInfo(const QString &name, const QStringList &drop = {})
{
    QByteArray text = "[plugin]\n";
    const std::pair<const char *, QString> keys[] = {
        {"name", name},          {"author", "Kel Tester"},        {"version", "1.0"},
        {"web", "https://example.org/plugin"}, {"license", "GPL"}, {"description", "A test plug-in"},
        {"depenson", "nothing"},
    };
    for (const auto &[key, value] : keys) {
        if (!drop.contains(QString::fromLatin1(key)))
            text += QByteArray(key) + '=' + value.toUtf8() + '\n';
    }
    text += "[buttons]\ncount=1\ncaption_0=Seven\nimage_0=seven.png\nfunction_0=" + name.toUtf8() +
            "_seven = " + name.toUtf8() + "_fn();\n";
    return text;
}

// The plug-in's program: writes its first argument into ran.txt beside
// itself, whole or not at all.
inline QByteArray CompanionScript()
{
    return "#!/bin/sh\nhere=$(dirname \"$0\")\nprintf '%s' \"$1\" > \"$here/ran.tmp\" && mv \"$here/ran.tmp\" "
           "\"$here/ran.txt\"\n";
}

// A plug-in whose function NAME_fn gives 7.
inline std::vector<TZipEntry> GoodPlugin(const QString &name)
{
    return {
        ZipFile(QStringLiteral("info.ini"), PluginInfo(name)),
        ZipFolder(QStringLiteral("images/")),
        ZipFile(QStringLiteral("images/seven.png"), PngImage()),
        ZipFile(QStringLiteral("scripts/") + name + QStringLiteral("_fn.m"),
                "function r = " + name.toUtf8() + "_fn ()\n  r = 7;\nend\n"),
        ZipFile(name, CompanionScript(), 0755),
    };
}
