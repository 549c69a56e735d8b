// Creating the callback folder, writing kelmoraserver.m, and the check that
// keeps reply handling inside that folder.
#include "core/CallbackFolder.h"

#include "core/CommandCatalogue.h"
#include "core/FileUtilities.h"
#include "core/IpcServers.h"
#include "core/OctaveQuoting.h"
#include "core/RequestGuard.h"
#include "core/TDialogService.h"
#include "core/TWorkspaceNotifier.h"
#include "core/TkelmoraSession.h"
#include "core/kelmorastrings.h"
#include "platform/ShellCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Names the relay executable; InstallCallbackScript looks for it first in the new callback folder
// and falls back to the source folder when the copy did not bring it there.
QString RelayFileName()
{
    return ExecutableFileName(QStringLiteral("kmsg"));
}

// The first "scripts" + n that does not exist yet, created.
QString CreateNewCallbackFolder(const QString &settingsFolder)
{
    // Tries scripts0, scripts1, ... in turn. For example, with scripts0 and scripts1 already
    // present under the settings folder, scripts2 is created and returned with a trailing '/'.
    for (int n = 0; n < 100000; ++n) {
        // The settings folder is joined without a separator, so it must already end in one.
        const QString folder = settingsFolder + QStringLiteral("scripts") + QString::number(n);
        // A name that exists, whether file or folder, is skipped without being touched.
        if (QFileInfo::exists(folder))
            continue;
        // Octave writes the replies here under its own file mode: the folder
        // keeps everybody else away from them.
        if (QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return folder + u'/';
        // If mkdir failed but the name now exists, something else took it in between and the next
        // number is tried. If it is still absent, the failure is not about the name, so later
        // numbers would fail too and the search stops.
        if (!QFileInfo::exists(folder))
            return {};
    }
    // All hundred thousand names taken: the caller reports that no folder could be created.
    return {};
}

// Each failure of the install is logged, shown in a modal error box, and added to result.Error, so
// one run can collect several messages.
void Report(TCallbackInstall &result, const QString &message)
{
    Session->LogText(message);
    Dialogs().MessageDlg(rsError, message, TMsgDlgType::Error, mbOK);
    // The first message goes in bare; each later one follows a line break.
    if (!result.Error.isEmpty())
        result.Error += u'\n';
    result.Error += message;
}

// A script of the callback folder, readable by the user only: a file left
// there under its name is replaced, not written through.
QString WriteCallbackScript(const QString &name, const QString &text)
{
    if (QFileInfo::exists(name))
        QFile::remove(name);
    // The owner-only permissions apply because the file is always created anew after the removal
    // above. The text is written as UTF-8.
    QFile file(name);
    // A failed open, a write that returns -1, or a failed flush all give the same message, naming
    // the file and the device's error text.
    if (!file.open(QIODevice::WriteOnly, QFile::ReadOwner | QFile::WriteOwner) || file.write(text.toUtf8()) < 0
        || !file.flush())
        return rsFileIOError + u'\n' + name + u'\n' + file.errorString();
    // An empty text means the script was written; callers test isEmpty.
    return {};
}

// Writes kelmoraserver.m, through which Octave calls the relay with this process id.
QString WriteKelmoraServer(const QString &folder, const QString &relayPath, qint64 processId)
{
    const QString name = folder + QStringLiteral("kelmoraserver.m");
    const QString script = KelmoraServerScript(relayPath, processId);
    // An empty script means the relay's path could not be quoted for Octave.
    if (script.isEmpty()) {
        // Any file already under this name is removed, so no script pointing at another relay
        // stays for Octave to find.
        QFile::remove(name);
        return rsRelayPathUnusable.arg(relayPath);
    }
    return WriteCallbackScript(name, script);
}

// The connection's own files: the request step under its entry's name and
// the refresh's mark, both holding words chosen for this connection only.
QString WriteRequestStep(const QString &folder, const QString &entryName, const QString &mark)
{
    // Empty when the folder or one of the two held-request notes cannot be quoted for Octave.
    const QString step = RequestStepScript(folder, entryName);
    if (step.isEmpty())
        return rsNameNotSent + u' ' + folder;
    // The request folder is the empty folder the step changes to before running a request; it must
    // exist before either script can be used.
    if (!QDir().mkpath(folder + RequestFolderName))
        return rsFileIOError + u'\n' + folder + RequestFolderName;
    // The step is saved under its entry name plus ".m", so Octave finds it by that name. The
    // refresh mark has a fixed file name, but its content is new for each connection.
    const QList<std::pair<QString, QString>> files = {
        {entryName + QStringLiteral(".m"), step},
        {QStringLiteral("Kelmora_refreshmark.m"), RefreshMarkScript(mark)},
    };
    // Stops at the first failure, so the mark file is not written when the step could not be.
    for (const auto &[fileName, text] : files) {
        const QString error = WriteCallbackScript(folder + fileName, text);
        if (!error.isEmpty())
            return error;
    }
    // Empty: both scripts are in place.
    return {};
}

} // namespace

// The scripts replace Octave's clc and history for the console: Octave would
// warn about each at every connection.
QString TCallbackInstall::AddPathCommand() const
{
    // Builds one command from template 3 for each usable folder, in PathFolders' order.
    QString command;
    for (const QString &folder : PathFolders) {
        const auto quoted = OctaveQuote(folder);
        // A folder that cannot be quoted, or that holds the path list separator, is left out here
        // without a word; InstallCallbackScript reports the separator case.
        if (quoted && !HoldsPathSeparator(folder))
            command += FormatStr1(GetCommandTemplate(3), *quoted);
    }
    // With no folder to add, nothing is sent, not even the warning switches.
    if (command.isEmpty())
        return command;
    // The adds sit between the two switches of Octave:shadowed-function, so only these adds run
    // with that warning off.
    return QStringLiteral("warning('off','Octave:shadowed-function');") + command +
           QStringLiteral("warning('on','Octave:shadowed-function');");
}

// Picks the script source, creates a fresh callback folder, copies the scripts into it, and writes
// kelmoraserver.m, the request step and the refresh mark. It then checks the path folders and
// replaces the session's previous folder with the new one. Only a failure to create the folder
// ends the install early; every other failure is reported and the install goes on. The caller
// learns of all failures through result.Error.
TCallbackInstall InstallCallbackScript(const QString &scriptsFolder)
{
    TCallbackInstall result;
    // A scriptsFolder that is empty or is not a folder falls back to the program's own scripts/
    // folder.
    const QString source = QFileInfo(scriptsFolder).isDir() ? scriptsFolder
                                                           : Session->ProgramFolder() + QStringLiteral("scripts/");
    const QString folder = CreateNewCallbackFolder(Session->SettingsFolder());
    // No folder could be made: Folder, Scripts, EntryName and RefreshMark stay empty, and the
    // session keeps its previous callback folder.
    if (folder.isEmpty()) {
        result.PathFolders = {scriptsFolder};
        Report(result, rsCallbackFolderNotCreated.arg(Session->SettingsFolder()));
        return result;
    }
    result.Folder = folder;

    QString copyError;
    // A partial copy counts as a failure: CopyDirectoryFiles stops at the first file it cannot
    // copy.
    const bool copied = CopyDirectoryFiles(source, folder, &copyError);
    // Without a complete copy the scripts still run from their own folder and
    // reply through the callback folder, which stays first on the path.
    result.PathFolders = copied ? QStringList{folder} : QStringList{source, folder};
    // Scripts names the folder the scripts are run from: the copy when it is complete, otherwise
    // the source.
    result.Scripts = copied ? folder : source;
    if (!copied)
        Report(result, rsCallbackCopyFailed.arg(source, folder, copyError));

    // For example, if the copy failed before reaching the relay, the relay in the source folder is
    // used.
    const QString relay = QFileInfo::exists(folder + RelayFileName()) ? folder + RelayFileName()
                                                                      : source + RelayFileName();
    // Without a link server the script carries -1 as the process id.
    const qint64 processId = OctaveLinkServer ? OctaveLinkServer->ProcessId() : -1;
    const QString writeError = WriteKelmoraServer(folder, relay, processId);
    if (!writeError.isEmpty())
        Report(result, writeError);
    // A new entry name and mark are made for each connection. They reach the result only when both
    // files were written, so an empty EntryName tells the caller there is no request step.
    const QString entryName = NewRequestEntryName();
    const QString mark = NewRefreshPromptMark();
    const QString stepError = WriteRequestStep(folder, entryName, mark);
    if (!stepError.isEmpty()) {
        Report(result, stepError);
    } else {
        result.EntryName = entryName;
        result.RefreshMark = mark;
    }
    // The check only reports. Such folders stay in PathFolders, and AddPathCommand skips them.
    for (const QString &pathFolder : std::as_const(result.PathFolders)) {
        if (HoldsPathSeparator(pathFolder))
            Report(result, rsPathSeparatorInFolder.arg(QDir::listSeparator(), pathFolder));
    }
    // The previous connection's interpreter has ended: its folder (scripts
    // and relay, some 900 KB) would otherwise stay behind at every reconnect.
    Session->DeleteSessionScriptsFolder();
    // From here on, IsInCallbackFolder accepts replies from the folder the session names.
    Session->SetCallbackFolder(folder);
    // The result is returned even after failures; Error holds every message reported.
    return result;
}

// Copies only the files directly in source, hidden ones included, in name order; subfolders are
// not copied. On the first failure it returns false, leaving the files copied so far in the
// target.
bool CopyDirectoryFiles(const QString &source, const QString &target, QString *error)
{
    const QDir from(source);
    // A missing source is reported through the optional error text and copies nothing.
    if (!from.exists()) {
        if (error)
            *error = rsFolderMissing.arg(source);
        return false;
    }
    const QDir to(target);
    const QFileInfoList files =
        from.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &file : files) {
        const QString destination = to.filePath(file.fileName());
        // QFile::copy does not overwrite an existing file, so a file already in the target is
        // removed first.
        if (QFileInfo::exists(destination))
            QFile::remove(destination);
        QFile copy(file.absoluteFilePath());
        // The error names the file that failed and the copy's own error text.
        if (!copy.copy(destination)) {
            if (error)
                *error = file.fileName() + QStringLiteral(": ") + copy.errorString();
            return false;
        }
        // Each copy is passed to MakeFilePrivate once it is in place.
        MakeFilePrivate(destination);
    }
    return true;
}

// Builds kelmoraserver.m for this relay and process id. An empty result means the path could not
// be quoted.
QString KelmoraServerScript(const QString &relayPath, qint64 processId)
{
    // OctaveQuote's result is placed inside the single quotes the template writes around %2, so it
    // carries no quotes of its own.
    const auto relay = OctaveQuote(QDir::toNativeSeparators(relayPath));
    if (!relay)
        return {};
    // The relay's path is quoted for Octave here; m, t and the path are quoted
    // for the shell by q when the function runs.
    // The status is returned only when asked for, so that a call at the
    // prompt leaves no ans behind.
    return QStringLiteral("function varargout = kelmoraserver(m,t)\r\n"
                          "q = %1;\r\n"
                          "status = system([q('%2') ' %3 ' q(m) ' ' q(t)]);\r\n"
                          "if nargout > 0, varargout{1} = status; end\r\n"
                          "endfunction\r\n")
        .arg(OctaveShellQuoteFunction(), *relay, QString::number(processId));
}

// Builds the entry function. %1 is the entry name, %2 the quoted request folder, and %3 and %4 the
// notes for one held name and for several, each wrapped in single quotes here. The multi-argument
// arg fills all four in one pass and replaces only %-digit markers. As a result, printf's and
// error's %s stay, and a '%' inside a substituted text is not filled in again. In the script, a
// call with no arguments answers Kelmora_whichok, one argument runs the request without bindings,
// and two run it with bindings. While the persistent asking flag is set, a call only stores its
// arguments, which is how evalin in the caller hands values back. A folder is left alone only when
// a stat at least two seconds old matches the one last judged safe, with the same path. The
// cleanup restores the settings before a folder change the request made, and after a return to the
// user's own folder.
QString RequestStepScript(const QString &folder, const QString &entryName)
{
    // The request folder is the target of the step's cd when the user's folder is not known to be
    // safe.
    const auto away = OctaveQuote(folder + RequestFolderName);
    // The two notes reach Kelmora_tellonce as a cell of two, for one held name or for several.
    const auto heldNote = OctaveQuote(rsRequestsHeldByVariable);
    const auto heldNotes = OctaveQuote(rsRequestsHeldByVariables);
    // One text that cannot be quoted makes the whole step unusable, and WriteRequestStep reports
    // it.
    if (!away || !heldNote || !heldNotes)
        return {};
    // Only the step touches the user's workspace: it reads and sets the
    // variables the request names and calls there only what lists and clears
    // them; the request itself runs in Kelmora_run, where no variable of the
    // user's is seen. Octave's resolver tells, from handles made there,
    // whether the stopped file's own function answers for such a name; a
    // handle asked of evalin would become the caller's ans, so the answers
    // come back as arguments of a call of the entry. Command syntax on a
    // variable named who or whos stops with an error and calls nothing.
    // The probe's error is not the user's: lasterr is put back.
    // The request runs in an empty folder of the callback folder: after a
    // change of folder Octave 7.3 may still look for the functions of the
    // last folder's private/ folder in the new one, so the folder of the
    // program's own functions must never be Octave's current folder.
    return QStringLiteral(
               "## %1 CODE BINDINGS: one of Kelmora's requests.  CODE runs in\n"
               "## Kelmora_run from an empty folder of the callback folder (or from\n"
               "## the user's folder when Kelmora_staysafe found it safe); BINDINGS\n"
               "## (Kelmora_bindings) say which of the caller's variables it reads,\n"
               "## sets and clears, unless a variable or a function of the stopped file\n"
               "## answers there for a name that must be called in the caller's\n"
               "## workspace to do so.  Nothing of it stops in Octave's debugger, warns\n"
               "## or reaches the user's diary, and it ends in the user's folder, with\n"
               "## the user's settings, whatever fails.\n"
               "## %1 (): true once after a Kelmora_which answered \"run\".\n"
               "## Until the folder is left, and after it is back, only builtin is\n"
               "## looked up in it, with texts and numbers as its arguments: Octave\n"
               "## would take a method of the user's folder for another class.\n"
               "function varargout = %1 (varargin)\n"
               "  ## Called back from the caller's workspace with what it was asked.\n"
               "  ## Empty (false) but while the caller is asked.\n"
               "  persistent asking;\n"
               "  persistent answer = {};\n"
               "  ## The folder last judged by Kelmora_staysafe, with Octave's path\n"
               "  ## then, the folder's device, inode and modification time, and the\n"
               "  ## judgement. Literals only: an initial value that called a\n"
               "  ## function would take a file of the user's folder.\n"
               "  persistent judgedfolder = '';\n"
               "  persistent judgedpath = '';\n"
               "  persistent judgedstamp = [];\n"
               "  persistent safe = 0;\n"
               "  if (asking)\n"
               "    answer = varargin;\n"
               "    return;\n"
               "  endif\n"
               "  ## The user's stops, warnings and diary, put back as the step ends.\n"
               "  ## Octave 7.3 keeps only \"all\" of warning (..., 'local'): each\n"
               "  ## warning goes back by itself.\n"
               "  stops = builtin ('dbstatus');\n"
               "  warnings = builtin ('warning');\n"
               "  [diaryon, diaryfile] = builtin ('diary');\n"
               "  restops = {};\n"
               "  folder = '';\n"
               "  ## Octave's current folder is not the user's or is one judged safe.\n"
               "  away = 0;\n"
               "  unwind_protect\n"
               "    builtin ('debug_on_error', 0, 'local');\n"
               "    builtin ('debug_on_warning', 0, 'local');\n"
               "    builtin ('warning', 'off', 'all');\n"
               "    builtin ('diary', 'off');\n"
               "    lasterror = builtin ('lasterr');\n"
               "    ## Empty when the folder is gone (Octave then finds no script).\n"
               "    try\n"
               "      folder = builtin ('pwd');\n"
               "    end_try_catch\n"
               "    ## Each change of folder makes Octave list the functions of its new\n"
               "    ## folder again: a folder found to hold nothing Octave could take\n"
               "    ## for a function is not left while it stays as it was.\n"
               "    here = builtin ('path');\n"
               "    [info, err] = builtin ('stat', folder);\n"
               "    ## The time counts whole seconds: a folder changed within the last\n"
               "    ## two could change again unseen.\n"
               "    settled = err == 0 && builtin ('time') - info.mtime >= 2;\n"
               "    known = settled && builtin ('strcmp', folder, judgedfolder) && builtin ('strcmp', here, judgedpath) ...\n"
               "            && info.dev == judgedstamp(1) && info.ino == judgedstamp(2) && info.mtime == judgedstamp(3);\n"
               "    if (! (known && safe))\n"
               "      builtin ('cd', '%2');\n"
               "    endif\n"
               "    away = 1;\n"
               "    lasterr (lasterror);\n"
               "    Kelmora_userfolder (folder, stops);\n"
               "    ## The stops on caught errors have no setting to keep them by.\n"
               "    restops = Kelmora_stops (stops);\n"
               "    dbclear ('if', 'caught', 'error');\n"
               "    diaryfile = diary (true, '%1', diaryon, diaryfile);\n"
               "    if (settled && ! known)\n"
               "      judgedfolder = folder;\n"
               "      judgedpath = here;\n"
               "      judgedstamp = [info.dev, info.ino, info.mtime];\n"
               "      safe = 0;\n"
               "      try\n"
               "        safe = Kelmora_staysafe (folder);\n"
               "      catch\n"
               "        lasterr (lasterror);\n"
               "      end_try_catch\n"
               "    endif\n"
               "    if (nargin == 0)\n"
               "      varargout = {Kelmora_whichok()};\n"
               "    elseif (nargin == 1)\n"
               "      Kelmora_run (varargin{1}, {}, {});\n"
               "    else\n"
               "      b = Kelmora_bindings (varargin{2});\n"
               "      answer = {};\n"
               "      if (! isempty (b.calls))\n"
               "        asking = true;\n"
               "        evalin ('caller', ['%1 (' strjoin(strcat ('@', b.calls), ',') ');']);\n"
               "        asking = false;\n"
               "      endif\n"
               "      scoped = b.calls(cellfun (@(h) strcmp (functions (h).type, 'scopedfunction'), answer));\n"
               "      vars = {};\n"
               "      if (isempty (scoped) && ismember ('who', b.calls))\n"
               "        try\n"
               "          evalin ('caller', 'who Kelmora_nomatch');\n"
               "          asking = true;\n"
               "          evalin ('caller', '%1 (who);');\n"
               "          asking = false;\n"
               "          vars = answer{1};\n"
               "        catch\n"
               "          asking = false;\n"
               "          lasterr (lasterror);\n"
               "          vars = {'who'};\n"
               "          try\n"
               "            evalin ('caller', 'whos Kelmora_nomatch');\n"
               "          catch\n"
               "            lasterr (lasterror);\n"
               "            vars{end+1} = 'whos';\n"
               "          end_try_catch\n"
               "        end_try_catch\n"
               "      endif\n"
               "      held = [b.calls(ismember (b.calls, vars)), scoped];\n"
               "      Kelmora_tellonce ('held', held, {%3, %4}, [vars(:)', scoped]);\n"
               "      ## Held for the listing alone, a refresh still tells the stack and\n"
               "      ## the breakpoints, and that the variables were not listed.\n"
               "      listonly = isempty (b.reads) && isempty (b.clears) && ! (b.all || b.variables) ...\n"
               "                 && ! isempty (b.listing);\n"
               "      if (! isempty (held) && ! listonly)\n"
               "        ## The prompt that follows is the program's own, as a refresh's.\n"
               "        fputs (stdout, Kelmora_refreshmark ());\n"
               "        ## The rest of the caller's line must not run either.\n"
               "        if (b.prompt)\n"
               "          error ('Kelmora: nothing done: %s', strjoin (held, ', '));\n"
               "        endif\n"
               "        return;\n"
               "      endif\n"
               "      in = {};\n"
               "      for read = b.reads\n"
               "        if (! any (strcmp (read{1}{2}, vars)))\n"
               "          error (\"'%s' undefined\", read{1}{2});\n"
               "        endif\n"
               "        in(end+1:end+2) = {read{1}{1}, evalin('caller', read{1}{2})};\n"
               "      endfor\n"
               "      if (! isempty (b.listing))\n"
               "        listing = false;\n"
               "        if (isempty (held))\n"
               "          asking = true;\n"
               "          evalin ('caller', '%1 (whos);');\n"
               "          asking = false;\n"
               "          listing = answer{1};\n"
               "        endif\n"
               "        in(end+1:end+2) = {b.listing, listing};\n"
               "      endif\n"
               "      out = Kelmora_run (varargin{1}, in, b.back);\n"
               "      in = {};\n"
               "      for write = b.writes\n"
               "        if (isfield (out, write{1}{1}))\n"
               "          assignin ('caller', write{1}{2}, out.(write{1}{1}));\n"
               "        endif\n"
               "      endfor\n"
               "      if (isfield (out, b.spread) && isstruct (out.(b.spread)))\n"
               "        for name = fieldnames (out.(b.spread))'\n"
               "          assignin ('caller', name{1}, out.(b.spread).(name{1}));\n"
               "        endfor\n"
               "      endif\n"
               "      gone = b.clears(ismember (b.clears, vars));\n"
               "      if (! isempty (gone))\n"
               "        evalin ('caller', ['clear -v ' strjoin(gone, ' ')]);\n"
               "      endif\n"
               "      if (b.all)\n"
               "        evalin ('caller', 'clear all');\n"
               "      endif\n"
               "      if (b.variables)\n"
               "        evalin ('caller', 'clear -v');\n"
               "      endif\n"
               "    endif\n"
               "  unwind_protect_cleanup\n"
               "    asking = [];\n"
               "    back = folder;\n"
               "    if (away)\n"
               "      try\n"
               "        back = Kelmora_leave ();\n"
               "      catch failure\n"
               "        printf (\"Kelmora: the request could not end as it should: %s\\n\", failure.message);\n"
               "      end_try_catch\n"
               "    endif\n"
               "    ## The user's settings, as builtin calls of texts.\n"
               "    settings = {};\n"
               "    for w = warnings\n"
               "      settings{end+1} = {'warning', w.state, w.identifier};\n"
               "    endfor\n"
               "    settings = [settings, restops];\n"
               "    if (diaryon)\n"
               "      settings{end+1} = {'diary', diaryfile};\n"
               "    endif\n"
               "    ## A folder the request changed to is the user's only after it: the\n"
               "    ## settings go back before, as for the user's own cd.\n"
               "    if (! builtin ('strcmp', back, folder))\n"
               "      for call = settings\n"
               "        builtin (call{1}{:});\n"
               "      endfor\n"
               "      settings = {};\n"
               "    endif\n"
               "    current = '';\n"
               "    try\n"
               "      current = builtin ('pwd');\n"
               "    end_try_catch\n"
               "    if (! builtin ('strcmp', current, back))\n"
               "      try\n"
               "        builtin ('cd', back);\n"
               "      catch failure\n"
               "        builtin ('printf', \"Kelmora: Octave could not go back to the folder %s: %s\\n\", back, failure.message);\n"
               "        try\n"
               "          builtin ('cd', folder);\n"
               "        end_try_catch\n"
               "      end_try_catch\n"
               "    endif\n"
               "    for call = settings\n"
               "      builtin (call{1}{:});\n"
               "    endfor\n"
               "  end_unwind_protect\n"
               "endfunction\n")
        .arg(entryName, *away, u'\'' + *heldNote + u'\'', u'\'' + *heldNotes + u'\'');
}

// The mark is written octal-escaped inside a double-quoted Octave string. Octave turns the escapes
// back into the mark's characters, so the function returns the mark itself. The step prints it
// with fputs before a prompt that is to be taken as the program's own.
QString RefreshMarkScript(const QString &mark)
{
    return QStringLiteral("## The mark that ends Kelmora's workspace refresh, for this connection only.\n"
                          "function mark = Kelmora_refreshmark ()\n"
                          "  mark = \"%1\";\n"
                          "endfunction\n")
        .arg(OctalEscaped(mark));
}

// True only for an existing regular file lying directly in the session's callback folder. Files in
// its subfolders, such as the request folder, do not count.
bool IsInCallbackFolder(const QString &file)
{
    if (!Session || Session->CallbackFolder().isEmpty())
        return false;
    // The canonical path resolves links and ".." segments, so a name like
    // ".../scripts3/../scripts3/Kelmora_x.reply" is judged by where it really lies. It is empty
    // for a file that does not exist.
    const QString canonical = QFileInfo(file).canonicalFilePath();
    if (canonical.isEmpty() || !QFileInfo(canonical).isFile())
        return false;
    const QString folder = QFileInfo(Session->CallbackFolder()).canonicalFilePath();
    // An empty canonical folder, one that is gone, matches nothing.
    return !folder.isEmpty() && QFileInfo(canonical).dir() == QDir(folder);
}

bool IsReplyFileName(const QString &fileName)
{
    // Anchored at both ends: "Kelmora_vars.reply" matches, but "Kelmora_.reply" (no word
    // characters) and "Kelmora_vars.reply.m" do not.
    static const QRegularExpression pattern(QStringLiteral("^Kelmora_\\w+\\.(reply|dump|names|notice)$"));
    return pattern.match(fileName).hasMatch();
}

qint64 MaxReplyBytesOf(const QString &keyword)
{
    // Kelmora_DataView gets the viewer page limit; every other keyword gets the general reply
    // limit.
    return keyword == QLatin1String("Kelmora_DataView") ? MaxViewerPageBytes : MaxReplyBytes;
}

// Runs three checks in order: the folder, the file name, then the size. Only a file that passes
// all three is accepted.
bool AcceptReplyFile(const QString &keyword, const QString &file)
{
    const QFileInfo info(file);
    if (!IsInCallbackFolder(file)) {
        // A missing file or an empty name is refused without a log entry; an existing file
        // elsewhere is logged.
        if (Session && !file.isEmpty() && info.exists())
            Session->LogText(rsReplyOutsideCallbackFolder.arg(keyword, file));
        return false;
    }
    if (!IsReplyFileName(info.fileName())) {
        if (Session)
            Session->LogText(rsNotAReplyFile.arg(keyword, file));
        return false;
    }
    if (info.size() > MaxReplyBytesOf(keyword)) {
        // Only an oversized file is deleted. Files refused for their place or name are left as
        // they are.
        QFile::remove(file);
        WorkspaceNotifier().ReportReplyError(
            rsReplyFileMalformed.arg(file, rsReplyTooLarge.arg(MaxReplyBytesOf(keyword) / (1024 * 1024))));
        return false;
    }
    return true;
}
