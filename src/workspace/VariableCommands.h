// The variable commands: create, rename, delete, save and load workspace
// variables by sending Octave commands. Octave's answer is the next
// workspace refresh; a load is answered by the listing of the data file,
// which the load selection takes over.
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

// The data file and load option of the listing that the load selection
// works on.
extern QString LastDataFile;
extern QString LastLoadOption;
// "Don't show anymore" of the delete question, for the run.
extern bool DeleteQuestionFlag;

// One entry of the save and open dialogs' file types (index 1 to 9).
struct TVariableFileFormat {
    QString SaveOption;
    QString Extension;  // without the dot
};
TVariableFileFormat VariableFileFormat(int index);
// The filter text of the nine file types.
QString VariableFileFilter();

// The load option of a data file by its extension (compared exactly): empty
// for ".mat" (Octave tells the MAT versions apart itself), "-hdf5" for
// ".hdf5" and ".fhdf5", "-fbin" and "-bin"; nothing for other files.
std::optional<QString> LoadOptionOfFile(const QString &file);

// The name a dialog save writes: a trailing "." + extension and trailing dots
// removed, then "." + extension added.
QString SaveFileName(const QString &chosen, const QString &extension);
// The first free "VariableSnapshot<n>.mat" of the folder, n from 1.
QString QuickSaveFile(const QString &folder);

// The error text for a name typed for a new or renamed variable, empty when
// the name may be used.
QString CheckNewVariableName(const QString &name);

// The platform's text-file test: a regular file (not a folder, pipe or
// device) whose first 1024 bytes hold only text bytes
// (a UTF-8 or UTF-16 byte-order mark is skipped) and a line end or the end
// of the file.
bool FileIsText(const QString &file);
// The same test on the file's first bytes, already read (those past the
// first TextTestBytes are not looked at).
constexpr qsizetype TextTestBytes = 1024;
bool HeadIsText(QByteArrayView bytes);

void NewVariable();
void RenameVariable(const QString &oldName);
void DeleteSelectedVariables();
void SaveVariables(bool showDialog, bool all);
void LoadVariables(const QString &file, bool showDialog);
// Sends the listing request for one data file; false when nothing was sent.
bool LoadVariableFile(const QString &file, const QString &option);

// The reply of a save (from the dialog, the quick save or the viewer's MAT
// export): the file, why it was not written (empty when it was: then it
// holds what was saved), and the variables left out with the reason of each
// ("fh", "a function handle").
struct TSaveVarsReply {
    QString File;
    QString Failure;
    QList<std::pair<QString, QString>> LeftOut;
};
// Reads the reply; raises EReplyFileError for one without the file's and the
// outcome's lines.
TSaveVarsReply ReadSaveVarsReply(const QByteArray &content);
// The relay's Kelmora_SaveVars: says in a message box that the file was not
// written, or names the variables left out.
void OnSaveVars(const QString &replyFile);

// What the variable commands hand to panels that are not theirs.
class TVariableCommandEvents : public QObject {
    Q_OBJECT
signals:
    // A text file to read through the text-data import wizard.
    void ImportTextFileRequested(const QString &file, const QString &separator);
};
TVariableCommandEvents &VariableCommandEvents();
