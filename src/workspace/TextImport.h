// The window-free half of the text-data import: the separator guess, the
// fields of a line, which preview cells are ignored, and the writing of the
// kept fields into the blank-separated file that Octave loads as a matrix.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The most frequent of blank, comma, semicolon and tab in the line (ties go
// to the first of that order); nothing when none of them occurs.
std::optional<QString> DetectImportSeparator(const QString &line);

// The fields of a line: the text between separators, a trailing separator
// ending the last field. An empty line has no fields.
QStringList ImportFields(const QString &separator, const QString &line);
int CountImportFields(const QString &separator, const QString &line);
// Field n (from 1); empty past the last field.
QString GetImportField(const QString &separator, const QString &line, int n);

// The rows and columns left out at each end.
struct TImportIgnore {
    int FirstRows = 0;
    int LastRows = 0;
    int FirstColumns = 0;
    int LastColumns = 0;
};

// Whether the data cell at column and row (both from 1) of a grid of that
// many columns and rows, header row and column included, is left out.
bool IsIgnoredCell(const TImportIgnore &ignore, int column, int row, int columnCount, int rowCount);

// The preview reads no more than this from the start of a file, and the
// import reads a file in chunks of the other size: a file of one huge line
// costs no more memory than a few chunks.
constexpr qint64 ImportPreviewBytes = 256 * 1024;
constexpr qint64 ImportChunkBytes = 1024 * 1024;
// No number is this long: a longer field ends the writing, with onlyNumbers
// false.
constexpr qsizetype MaxImportFieldLength = 1024;

// Up to count lines from the first ImportPreviewBytes of the file (a line
// the head cuts is given cut); nothing when it cannot be read.
std::optional<QStringList> ReadImportLines(const QString &file, int count);

// Writes the kept lines and fields of source into target, each field followed
// by a blank and each line by CR LF; an empty field is written as NaN so the
// columns stay in place. The column count is that of the widest kept line;
// shorter lines are filled up with NaN.
// The file is read twice, in chunks, never whole. onlyNumbers tells whether
// every field written is a number Octave's ASCII load reads as written (and
// at least one was written); the writing stops at the first that is not.
// Gives an error text, empty on success.
QString WriteImportFile(const QString &source, const QString &target, const QString &separator,
                        const TImportIgnore &ignore, bool *onlyNumbers = nullptr);

// A file name in the folder that no file has yet.
QString NewImportFileName(const QString &folder);

// name=load('-ascii','file'); nothing when the name is not an Octave
// identifier or the file name cannot stand in an Octave string.
std::optional<QString> ImportCommand(const QString &name, const QString &file);
