// The variable commands.
#include "workspace/VariableCommands.h"

#include "console/CommandSenders.h"
#include "console/ConsoleState.h"
#include "core/RequestGuard.h"
#include "core/CommandCatalogue.h"
#include "core/FileUtilities.h"
#include "core/NameRefusal.h"
#include "core/OctaveQuoting.h"
#include "core/ReplyLines.h"
#include "core/TDialogService.h"
#include "core/TWorkspaceNotifier.h"
#include "core/TkelmoraSession.h"
#include "core/WorkspaceState.h"
#include "core/kelmorastrings.h"
#include "dialogs/CommonDialogs.h"
#include "workspace/LoadSelection.h"

#include <QFile>
#include <QFileInfo>

QString LastDataFile;
QString LastLoadOption;
// Passed to AskQuestion together with the delete prompt in DeleteSelectedVariables.
bool DeleteQuestionFlag = false;

namespace {

// One save format: the file dialog's filter text, and the GetStr entries holding its save option
// and its file extension.
struct TFormatEntry {
    const char *Filter;
    int OptionEntry;
    int ExtensionEntry;
};

// The order is the contract: VariableFileFilter lists the entries in this order, and
// VariableFileFormat reads the dialog's 1-based FilterIndex back into the same row. Several
// formats share one extension entry.
constexpr TFormatEntry Formats[] = {
    {"Matlab File v7(*.mat)", 60, 126},
    {"Matlab File v6(*.mat)", 61, 126},
    {"Matlab File v4(*.mat)", 87, 126},
    {"Hdf5 Format(*.hdf5)", 88, 127},
    {"Single Presicion Float Hdf5 Format(*.fhdf5)", 89, 128},
    {"Ascii File(*.txt)", 90, 129},
    {"Binary(*.bin)", 91, 130},
    {"Float Binary(*.fbin)", 92, 131},
    {"Zip(*.zip)", 93, 132},
};
// Nine here, which is the upper bound for the clamp in VariableFileFormat.
constexpr int FormatCount = static_cast<int>(std::size(Formats));

void ShowError(const QString &text)
{
    Dialogs().MessageDlg(rsError, text, TMsgDlgType::Error, mbOK);
}

void LogRefusedName(const QString &name)
{
    if (Session)
        Session->LogText(rsNameNotSent + u' ' + name);
}

// 'a',a,'b',b of the valid names, each name and its variable; empty when none.
QString NameList(bool all)
{
    QStringList names;
    // Unselected variables are skipped unless all is set, and blank names are skipped silently,
    // while names that are not identifiers are logged. With x selected and y not, and all false,
    // the result is 'x' followed by x's read form.
    for (const TVariable &variable : WorkspaceVariables) {
        const QString name = variable.name.trimmed();
        if (name.isEmpty() || (!all && variable.selected == 0))
            continue;
        if (IsOctaveIdentifier(name))
            names << u'\'' + name + QStringLiteral("',") + WorkspaceName(name, TWorkspaceUse::Read);
        else
            LogRefusedName(name);
    }
    // The pairs are joined by commas, so SendSave can append them as trailing arguments of the
    // save call.
    return names.join(u',');
}

QString StartFolder()
{
    // Without a session, the current directory is used as it stands.
    return Session ? Session->DefaultFolder(CurrentDirectory) : CurrentDirectory;
}

TFileDialogRequest VariableFileRequest(const QString &caption)
{
    TFileDialogRequest request;
    request.Caption = caption;
    request.InitialDir = StartFolder();
    request.Filter = VariableFileFilter();
    // The first entry of the filter is preselected.
    request.FilterIndex = 1;
    return request;
}

// Octave's save stops at the first variable a MAT file cannot hold (a
// function handle) and skips what other formats cannot hold with only a
// warning; the callback saves every other variable and names those.
void SendSave(const QString &option, const QString &file, const QString &names)
{
    // A file name that cannot be put in an Octave string is refused, and nothing is sent.
    const std::optional<QString> quoted = OctaveQuote(file);
    if (!quoted) {
        RefuseName(file);
        return;
    }
    // The option and file go in quotes, while names is spliced in raw as the remaining arguments.
    SendRequest(QStringLiteral("Kelmora_SaveVars('%1','%2',%3);").arg(option, *quoted, names));
}

// The loader's step for one file: data files are listed, text files go to
// the import wizard, anything else is left alone.
void LoadOneFile(const QString &file)
{
    // A present but empty option still loads. Only a missing option, meaning no dot or an unknown
    // extension, falls through to the text test.
    const std::optional<QString> option = LoadOptionOfFile(file);
    if (option)
        LoadVariableFile(file, *option);
    else if (FileIsText(file))
        emit VariableCommandEvents().ImportTextFileRequested(file, QStringLiteral(" "));
}

} // namespace

TVariableFileFormat VariableFileFormat(int index)
{
    // Out-of-range indices snap to the nearest end: 0 picks the first format and 12 picks the
    // ninth.
    const TFormatEntry &entry = Formats[std::clamp(index, 1, FormatCount) - 1];
    return {GetStr(entry.OptionEntry), GetStr(entry.ExtensionEntry)};
}

QString VariableFileFilter()
{
    QStringList parts;
    // Each format adds two parts, its description and its pattern, so the joined filter alternates
    // text|*.ext|text|*.ext.
    for (const TFormatEntry &entry : Formats)
        parts << QString::fromLatin1(entry.Filter) << QStringLiteral("*.") + GetStr(entry.ExtensionEntry);
    return parts.join(u'|');
}

std::optional<QString> LoadOptionOfFile(const QString &file)
{
    // Only the file name is searched, so a dot in a folder name cannot count as an extension.
    const QString name = QFileInfo(file).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return std::nullopt;
    // The extension keeps its dot when it is compared with the GetStr entries.
    const QString extension = name.mid(dot);
    if (extension == GetStr(134))
        return QString();
    if (extension == GetStr(223) || extension == GetStr(224))
        return GetStr(88);
    if (extension == GetStr(225))
        return GetStr(228);
    if (extension == GetStr(226))
        return GetStr(229);
    return std::nullopt;
}

QString SaveFileName(const QString &chosen, const QString &extension)
{
    // Strips a matching extension and any trailing dots before adding the extension once.
    // "data.mat" and "data." both give "data.mat", while "data.txt" gives "data.txt.mat".
    QString name = chosen;
    const QString dotted = u'.' + extension;
    if (name.endsWith(dotted))
        name.chop(dotted.size());
    while (name.endsWith(u'.'))
        name.chop(1);
    return name + dotted;
}

QString QuickSaveFile(const QString &folder)
{
    const QString base = WithTrailingSeparator(folder) + GetStr(133);
    // Tries the numbers 1, 2, 3 and so on, returning the first name with no file yet. The loop
    // only ends when it finds one.
    for (int n = 1;; ++n) {
        const QString file = base + QString::number(n) + GetStr(134);
        if (!QFileInfo::exists(file))
            return file;
    }
}

QString CheckNewVariableName(const QString &name)
{
    // An empty result means the name is acceptable. Otherwise the result is the message to show,
    // with %s replaced by the name.
    if (!IsOctaveIdentifier(name))
        return rsimportnameconnotblank;
    if (VariableExists(name))
        return QString(rsimportnamealreadyexist).replace(QStringLiteral("%s"), name);
    return QString();
}

bool FileIsText(const QString &file)
{
    // A pipe or a device is never read: reading one may wait for ever.
    if (!QFileInfo(file).isFile())
        return false;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // Only the head of the file, up to TextTestBytes, is read and judged.
    return HeadIsText(in.read(TextTestBytes));
}

bool HeadIsText(QByteArrayView bytes)
{
    // A longer view is cut to TextTestBytes, so callers may pass more.
    const QByteArrayView head = bytes.first(std::min<qsizetype>(bytes.size(), TextTestBytes));
    qsizetype start = 0;
    bool utf16 = false;
    // A UTF-8 byte order mark is skipped. Either UTF-16 mark is skipped too and also allows zero
    // bytes, while other control bytes stay forbidden.
    if (head.startsWith("\xEF\xBB\xBF")) {
        start = 3;
    } else if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF")) {
        start = 2;
        utf16 = true;
    }
    bool lineEnd = false;
    for (qsizetype i = start; i < head.size(); ++i) {
        const auto byte = static_cast<unsigned char>(head.at(i));
        // CR or LF marks a line. Tab, form feed and byte 26 are the only other control bytes
        // allowed.
        if (byte == 10 || byte == 13)
            lineEnd = true;
        else if (byte == 0 ? !utf16 : (byte < 32 && byte != 9 && byte != 12 && byte != 26))
            return false;
    }
    // A head with no line end passes only when it is shorter than TextTestBytes, meaning the whole
    // file was seen. For example, a five-byte "abc\t1" passes, but a full-size head with no CR or
    // LF fails.
    return lineEnd || head.size() < TextTestBytes;
}

void NewVariable()
{
    QString name = QStringLiteral("var");
    if (AskForVariableName(name) != TModalResult::OK)
        return;
    // The trimmed name is checked, and on success the new variable is set to an empty matrix.
    const QString error = CheckNewVariableName(name.trimmed());
    if (!error.isEmpty()) {
        ShowError(error);
        return;
    }
    SendActionRequest(WorkspaceName(name.trimmed(), TWorkspaceUse::Write) + QStringLiteral("=[];"));
}

void RenameVariable(const QString &oldName)
{
    QString name;
    if (AskForName(name, rsRenameSelectedVariable, rsPleaseSelectVariableName, oldName) != TModalResult::OK)
        return;
    const QString newName = name.trimmed();
    // The new name is checked before the old one. The copy is written before the old name is
    // cleared, so the value is never left without a name.
    const QString error = CheckNewVariableName(newName);
    if (!error.isEmpty()) {
        ShowError(error);
        return;
    }
    if (!IsOctaveIdentifier(oldName)) {
        LogRefusedName(oldName);
        return;
    }
    SendActionRequest(WorkspaceName(newName, TWorkspaceUse::Write) + u'=' + WorkspaceName(oldName, TWorkspaceUse::Read)
                      + u';' + WorkspaceName(oldName, TWorkspaceUse::Clear) + u';');
}

void DeleteSelectedVariables()
{
    QString names;
    QString question;
    for (const TVariable &variable : WorkspaceVariables) {
        const QString name = variable.name.trimmed();
        if (variable.selected == 0 || name.isEmpty())
            continue;
        if (!IsOctaveIdentifier(name)) {
            LogRefusedName(name);
            continue;
        }
        // Each valid name's clear form is appended, and the names are listed one per line in the
        // question. If no name qualifies, nothing is asked.
        names += WorkspaceName(name, TWorkspaceUse::Clear);
        question += QStringLiteral("\r\n") + name;
    }
    if (names.isEmpty())
        return;
    if (AskQuestion(rsdeletevar + question, DeleteQuestionFlag) != TModalResult::OK)
        return;
    SendActionRequest(names + u';');
}

void SaveVariables(bool showDialog, bool all)
{
    const QString names = NameList(all);
    if (names.isEmpty())
        return;
    if (!showDialog) {
        // A quick save uses a fixed option and the next free numbered file in the start folder,
        // with no dialog.
        SendSave(GetStr(135), QuickSaveFile(StartFolder()), names);
        return;
    }
    TFileDialogRequest request = VariableFileRequest(rsvarsavetitle);
    request.DefaultExt = GetStr(126);
    const std::optional<QString> chosen = Dialogs().SaveFile(request);
    if (!chosen)
        return;
    // The format follows the chosen filter, not whatever extension was typed. SaveFileName then
    // forces that format's extension.
    const TVariableFileFormat format = VariableFileFormat(request.FilterIndex);
    const QString file = SaveFileName(*chosen, format.Extension);
    if (!ConfirmReplace(file))
        return;
    SendSave(format.SaveOption, file, names);
}

void LoadVariables(const QString &file, bool showDialog)
{
    // Nothing happens while Octave is not running. Without the dialog, a missing file is ignored
    // silently.
    if (!IsOctaveRunning())
        return;
    if (!showDialog) {
        if (QFileInfo::exists(file))
            LoadOneFile(file);
        return;
    }
    for (const QString &chosen : Dialogs().OpenFiles(VariableFileRequest(rsvarloadfrom)))
        LoadOneFile(chosen);
}

bool LoadVariableFile(const QString &file, const QString &option)
{
    if (!QFileInfo(file).isFile())
        return false;
    // The file and option travel with the request: the reply sets them for
    // the load selection, so a later request cannot swap them under it.
    const int id = LoadRequests().Add(file, option);
    const std::optional<QString> command = LoadListingCommand(file, option, id);
    if (!command) {
        LoadRequests().Take(id);
        RefuseName(file);
        return false;
    }
    // Set before sending, so the refresh is already due when the listing's reply arrives.
    RefreshAtPrompt = true;
    if (!SendRequest(*command)) {
        LoadRequests().Take(id);
        return false;
    }
    return true;
}

// Line one is the file and line two the failure text, which is empty on success. Each further line
// is a name, a tab and a reason. section(1) keeps any later tabs in the reason, so
// "f\tcannot\tsave" gives the name "f" and the reason "cannot\tsave".
TSaveVarsReply ReadSaveVarsReply(const QByteArray &content)
{
    TReplyLines lines(content);
    if (lines.AtEnd())
        throw EReplyFileError(std::string("the saved file's name is missing"));
    TSaveVarsReply reply{lines.NextLine(), {}, {}};
    if (lines.AtEnd())
        throw EReplyFileError(std::string("the save's outcome is missing"));
    reply.Failure = lines.NextLine();
    while (!lines.AtEnd()) {
        const QString line = lines.NextLine();
        reply.LeftOut.append({line.section(u'\t', 0, 0), line.section(u'\t', 1)});
    }
    return reply;
}

void OnSaveVars(const QString &replyFile)
{
    const std::optional<QByteArray> content = ReadReplyFile(replyFile);
    // The reply file is removed before it is parsed, even when it could not be read.
    QFile::remove(replyFile);
    if (!content)
        return;
    try {
        const TSaveVarsReply reply = ReadSaveVarsReply(*content);
        // A failure shows an error dialog only. A success that left variables out shows a warning
        // that names each one with its reason.
        if (!reply.Failure.isEmpty()) {
            Dialogs().MessageDlg(rsError, rsVariablesNotSaved.arg(reply.File, reply.Failure), TMsgDlgType::Error,
                                 mbOK);
            return;
        }
        if (reply.LeftOut.isEmpty())
            return;
        QStringList named;
        for (const auto &[name, reason] : reply.LeftOut)
            named << QStringLiteral("%1: %2").arg(name, reason);
        Dialogs().MessageDlg(rsWarning, rsSaveLeftOut.arg(reply.File, named.join(u'\n')), TMsgDlgType::Warning,
                             mbOK);
    } catch (const EReplyFileError &error) {
        WorkspaceNotifier().ReportReplyError(rsReplyFileMalformed.arg(replyFile, QString::fromUtf8(error.what())));
    }
}

TVariableCommandEvents &VariableCommandEvents()
{
    // A single instance, created on first call, shared by every caller that connects to or emits
    // its signals.
    static TVariableCommandEvents events;
    return events;
}
