// The program's message texts and box captions, in one place. Each area adds
// its texts in its own block.
#pragma once

#include <QString>

// Box captions
inline const QString rsError = QStringLiteral("Error");
// Being inline, each constant is one object shared by every file that includes this header.
inline const QString rsWarning = QStringLiteral("Warning");
inline const QString rsQuestion = QStringLiteral("Question");
inline const QString rsInformation = QStringLiteral("Information");

// Find and replace, completion and the user tool bar
inline const QString rsSearchNoResults = QStringLiteral("The search returned no results.");
// %1 is the name whose value held the control character; there is no other marker.
inline const QString rsUnsafeMacroValue =
    QStringLiteral("The command was not sent: the value of %1 holds a control character.");
// %1 is the name and %2 the offending byte's digits, which follow a literal x.
inline const QString rsMacroValueNotUtf8 = QStringLiteral(
    "The command was not sent: the value of %1 holds the byte x%2, which is not UTF-8 and which the command "
    "cannot carry as it is.");
// %1 occurs three times, once inside which('%1'). QString::arg replaces every occurrence of the
// lowest marker, so the single name argument fills all three, and %2, the value, stands on its own
// line.
inline const QString rsMacroValueNotPlain = QStringLiteral(
    "The command was not sent: the value of %1 is not a plain name, and placed bare in the command it would "
    "run as code:\n%2\nTo pass it as text, place %1 inside a single-quoted string of the button's command, "
    "as in which('%1').");

// Session
inline const QString rsCallbackFolderNotRemoved = QStringLiteral("Some of temporary files / folders cant be removed.");
// Same text as rsImportFileIOError; the two are separate constants, so changing one leaves the
// other as it is.
inline const QString rsFileIOError = QStringLiteral("File I/O error.");
// %1 is the file and %2 the reason. The reason clauses below start in lower case and carry no full
// stop, so they read inside these parentheses, as in "(it is no plain file)".
inline const QString rsFileNotWritten =
    QStringLiteral("The file \"%1\" could not be written (%2). Nothing in it was changed.");
// A reason clause for the program's own files, which are never written through a link.
inline const QString rsFileIsLink = QStringLiteral(
    "it is a symbolic link, and the program writes its own files only as plain files; remove the link to let it "
    "write one");
inline const QString rsFileNotPlain = QStringLiteral("it is no plain file");
// A reason clause for new content that could not take over the mode of the file it replaces.
inline const QString rsFileModeNotKept = QStringLiteral("its mode could not be given to the new content");

// Exception report
inline const QString rsProgramException = QStringLiteral("Program Exception");
inline const QString rsExceptionIntro = QStringLiteral(
    "An Exception Occurred. Please see the following exception message. Please save it if you'd like to report it.");
// A yes or no question.
inline const QString rsContinueWorking = QStringLiteral("Would you like to continue working?");
// Holds no marker, so the log file's name has to be shown after this sentence.
inline const QString rsExceptionWrittenTo = QStringLiteral("The exception was written to the following log file.");

// History
inline const QString rshistorymaxachieved =
    QStringLiteral("Max number history lines achieved, the previous history is saved to file %1 ");
// Ends with a space, so a path can be appended directly.
inline const QString rsHistorySavedTo = QStringLiteral("History saved to ");
inline const QString rsSaveHistoryTo = QStringLiteral("Save history to ...");
// A description and a pattern, separated by "|", in the same form as the script filters further
// down.
inline const QString rsHistoryFileFilter = QStringLiteral("Kelmora History File (*.hst)|*.hst");

// Message servers, callback folder and reply files
inline const QString rsServerNotStarted = QStringLiteral("The message server %1 could not be started.");
// %1 is the server and %2 the reason it stopped listening; the next message is the same case when
// listening cannot resume yet.
inline const QString rsServerListeningAgain =
    QStringLiteral("The message server %1 stopped listening (%2) and listens again.");
inline const QString rsServerNotListening =
    QStringLiteral("The message server %1 stopped listening (%2) and cannot listen again yet.");
// %1 is the server that refused the connection.
inline const QString rsForeignClientRefused =
    QStringLiteral("The message server %1 refused a connection from another user.");
// %1 is the folder in which the callback folder was to be made.
inline const QString rsCallbackFolderNotCreated =
    QStringLiteral("No callback folder could be created in %1; Octave's replies will not reach Kelmora.");
// %1 is the source folder, %2 the callback folder and %3 the reason, on its own line after \n.
inline const QString rsCallbackCopyFailed =
    QStringLiteral("The Kelmora scripts could not be copied from %1 to the callback folder %2:\n%3");
// A lower-case clause with the folder as %1, shaped to stand as the reason inside another message.
inline const QString rsFolderMissing = QStringLiteral("the folder %1 does not exist");
// %1 is the relay path that held the control character.
inline const QString rsRelayPathUnusable =
    QStringLiteral("The relay path %1 holds a control character; kelmoraserver.m was not written.");
// %1 is the kind of reply and %2 the file it named; rsNotAReplyFile takes the same pair for a file
// that fails the other test.
inline const QString rsReplyOutsideCallbackFolder =
    QStringLiteral("Ignored a %1 reply naming %2, which is not in the callback folder.");
// %1 is the settings file that exists but cannot be read.
inline const QString rsIniFileUnreadable =
    QStringLiteral("%1 exists but cannot be read; it was kept as it is and the settings were not saved.");
// %1 is the settings file that is a link.
inline const QString rsIniFileIsLink = QStringLiteral(
    "%1 is a symbolic link; it is neither read nor written, so that the file it points to stays as it is. "
    "Replace the link by a plain file to keep the settings there.");
// %1 is the file and %2 the size limit in MiB.
inline const QString rsIniFileTooLarge =
    QStringLiteral("%1 is larger than %2 MiB; it is neither read nor written over.");
// %1 is the file, %2 the section, %3 the key and %4 the limit in characters.
inline const QString rsIniValueTooLong =
    QStringLiteral("%1: the value of [%2] %3 is longer than %4 characters; its default was used.");
// %1 is the section, %2 the entries found and %3 the entries kept; with 300 and 256 it reads
// "holds 300 entries; only the first 256 were read".
inline const QString rsSettingsListCut =
    QStringLiteral("local.ini: section [%1] holds %2 entries; only the first %3 were read.");
// %4 occurs twice, and both are filled by the one limit argument; with ("S", "K", "900", "500") it
// reads "[S] K = 900 is beyond 500; 500 was used."
inline const QString rsSettingsNumberCut = QStringLiteral("local.ini: [%1] %2 = %3 is beyond %4; %4 was used.");
// %1 is the section, %2 the key and %3 the value as written; %4 and %5 bound the range, and %6 is
// the default used.
inline const QString rsSettingsNumberOutside =
    QStringLiteral("local.ini: [%1] %2 = %3 is outside %4 to %5; the default %6 was used.");
// %3 is the text found and %4 the default used.
inline const QString rsSettingsNotANumber =
    QStringLiteral("local.ini: [%1] %2 = %3 is not a whole number; the default %4 was used.");
// %3 is the limit in characters.
inline const QString rsSettingsTextTooLong =
    QStringLiteral("local.ini: [%1] %2 is longer than %3 characters; its default was used.");
// %1 is the session log's path.
inline const QString rsSettingsCutNote =
    QStringLiteral("Some entries of local.ini were beyond their limits and were left out or cut; "
                   "the session log %1 names them.");
// %1 is the count of entries left unlisted.
inline const QString rsSettingsCutsMore = QStringLiteral("... and %1 more.");
inline const QString rsNotAReplyFile =
    QStringLiteral("Ignored a %1 reply naming %2, which is not a reply file.");
// A lower-case reason clause; %1 is the limit in MiB.
inline const QString rsReplyTooLarge = QStringLiteral("larger than %1 MiB");
// ReadWorkspaceDump fills it with arg(file, error text): %1 becomes the reply file and %2 the
// parser's message.
inline const QString rsReplyFileMalformed =
    QStringLiteral("The reply file %1 is malformed (%2); it was deleted and the previous state kept.");

// Console and interpreter link
inline const QString rsReady = QStringLiteral("Ready");
// Like rsReady and rsDisconnected, a bare state word with no marker or full stop.
inline const QString rsBusy = QStringLiteral("Busy");
inline const QString rsDisconnected = QStringLiteral("Disconnected");
inline const QString rsConnectionEstablished = QStringLiteral("Connection established.");
inline const QString rsConnectionBeingEstablished = QStringLiteral("Connection is being established with Octave...");
inline const QString rsConnectingToOctave = QStringLiteral("Connecting to Octave...");
inline const QString rsConnectionProcessEnded = QStringLiteral("Connection process ended.");
// The leading % is followed by spaces, not a digit, so QString::arg does not take it as a marker;
// the text ends with a space.
inline const QString rsSessionStarted = QStringLiteral("%  Session Started ");
inline const QString rsOctaveNotFound =
    QStringLiteral("GNU Octave exec. file is not found. Would you like to indicate/search it?");
// Ends with a colon; the reason has to follow it, as with rsPriorityNotSet.
inline const QString rsOctaveNotStarted = QStringLiteral("GNU Octave could not be started:");
inline const QString rsCannotHookToOctave = QStringLiteral("Kelmora cannot hook to Octave. Interruption wont work");
inline const QString rsStartupPathMissing = QStringLiteral("The following startup path does not exist.");
inline const QString rsConnectionLost =
    QStringLiteral("Connection between Octave and Kelmora lost. Do you want to reconnect?");
// Carries its own "Warning," at the start.
inline const QString rsInterruptionMayNotWork = QStringLiteral(
    "Warning, interruption may not work for this connection. Please restart if you'd like to use this capability.");
inline const QString rsOctaveNotRunning =
    QStringLiteral("Octave is not running: nothing typed here reaches it. Press Enter to reconnect.");
inline const QString rsPriorityNotSet = QStringLiteral("Octave priority could not be set:");
// Ends with a colon; the refused name follows it.
inline const QString rsNameRefused = QStringLiteral(
    "This name holds a line feed, carriage return, tab or other control character, so it cannot be passed to "
    "Octave; rename it and try again:");
// %1 is the separator character and %2 the folder, on its own line.
inline const QString rsPathSeparatorInFolder = QStringLiteral(
    "This folder cannot be put on Octave's search path: its name holds \"%1\", which Octave takes as the "
    "separator between the folders of the path. Rename the folder and try again:\n%2");
// %1 is Octave's current folder and %2 the files in it.
inline const QString rsRequestsHeld = QStringLiteral(
    "Kelmora holds its own requests (variable list, viewer, file browser, paths, packages, changes of folder) "
    "while Octave's current folder %1 holds files that Octave would run in place of the step that keeps the "
    "requests out of the folder: %2. Commands you type still run; the requests resume when you leave this "
    "folder with a typed cd.");
// The singular wording of rsRequestsHeldByVariables; the two differ only in number.
inline const QString rsRequestsHeldByVariable = QStringLiteral(
    "Kelmora holds those of its requests that list, read or clear your variables (the variable list, the viewer, "
    "saving, renaming and deleting variables) while %s is yours: a variable of your workspace, or at a debug "
    "prompt a function of the debugged file or its private folder. Kelmora does that with Octave's function of "
    "that name, and Octave would take yours instead. Commands you type, the debugger's keys and the other "
    "requests still work; the held ones resume when it is cleared or renamed.");
inline const QString rsRequestsHeldByVariables = QStringLiteral(
    "Kelmora holds those of its requests that list, read or clear your variables (the variable list, the viewer, "
    "saving, renaming and deleting variables) while %s are yours: variables of your workspace, or at a debug "
    "prompt functions of the debugged file or its private folder. Kelmora does that with Octave's functions of "
    "those names, and Octave would take yours instead. Commands you type, the debugger's keys and the other "
    "requests still work; the held ones resume when they are cleared or renamed.");
// Ends with a colon; the name follows it.
inline const QString rsNameNotSent = QStringLiteral("Command not sent, the name holds a control character:");
// Like the next two, a progress message that ends in an ellipsis.
inline const QString rsUserPathsBeingAdded = QStringLiteral("User paths are being added to Octave...");
inline const QString rsRemovingPackage = QStringLiteral("Please be patient while removing the package...");
inline const QString rsLoadingPackage = QStringLiteral("Please be patient while loading the package...");
inline const QString rsInterruptNotDelivered = QStringLiteral("The interrupt did not reach Octave.");

// Main window, start-up and shut-down, common dialogs
inline const QString rsDontShowAnymore = QStringLiteral("Don't show anymore");
inline const QString rsCreateNewVariable = QStringLiteral("Create a new variable");
inline const QString rsPickVariableName = QStringLiteral("Please pick a variable name");
inline const QString rsDoYouWantToExit = QStringLiteral("Do you want to exit?");
inline const QString rsWouldYouLikeToRestart = QStringLiteral("Would you like to restart?");
// Ends at the word "under" with no trailing space, so whatever follows needs its own leading
// space.
inline const QString rsRestartProgramMissing =
    QStringLiteral("Error : Kelmora can't find kelmoramultilang executable under");
inline const QString rsWouldYouLikeToClose = QStringLiteral("Would you like to close Kelmora?");
inline const QString rsNoDocumentation = QStringLiteral("No documentation is available for this window");

// Script tabs and files
inline const QString rsScriptsCaption = QStringLiteral("Scripts");
// Pairs of description and pattern separated by "|"; the last pattern is "*" here, but "*.*" in
// the save filter below.
inline const QString rsscriptfilter =
    QStringLiteral("Matlab Script File (*.m)|*.m|Scilab Script File (*.sci)|*.sci|All Files (*.*)|*");
inline const QString rsscriptsavefilter =
    QStringLiteral("Matlab Script File (*.m)|*.m|Scilab Script File (*.sci)|*.sci|All Files (*.*)|*.*");
inline const QString rsscriptdialogtitle = QStringLiteral("Open existing script file");
inline const QString rsSaveScriptFileAs = QStringLiteral("Save script file as");
// %1 is the file name.
inline const QString rsFileDoesNotExist = QStringLiteral("File \"%1\" does not exist.");
// %1 is the path, quoted.
inline const QString rsSpecialFileNotOpened =
    QStringLiteral("\"%1\" is a pipe, socket or device, not a file: it is not opened.");
inline const QString rsFolderNotOpened = QStringLiteral("\"%1\" is a folder, not a file: it is not opened.");
// %1 is the file; the reason follows the colon as %2.
inline const QString rsScriptNotRead = QStringLiteral("The file \"%1\" could not be read: %2");
// %1 is the file about to be replaced.
inline const QString rsReplaceExistingFile = QStringLiteral("The file \"%1\" already exists. Do you want to replace it?");
inline const QString rsDoYouWantToCloseFile = QStringLiteral("Do you want to close the file?");
inline const QString rsSaveModifiedScripts = QStringLiteral("Do you want to save the following modified script(s)?");
inline const QString rsFileOnDiskNotFound = QStringLiteral(
    "File on the disk is not found. It may be deleted, moved or renamed. Would you like to save it?");
inline const QString rsFileOnDiskMoreRecent =
    QStringLiteral("The file on the disk is more recent than the current buffer. Do you want to load it?");
inline const QString rsUnsavedEditsLost = QStringLiteral("The unsaved changes in this tab will be lost.");
// %1 is the file; the \n breaks split the text into three lines, and "No" names the answer of the
// box.
inline const QString rsFileChangedOutside = QStringLiteral(
    "The file \"%1\" was changed outside this tab (by another program or in another tab) since this tab last "
    "read or wrote it.\nDo you want to write over it? Those changes will be lost.\nNo writes nothing and keeps "
    "your edits; Save As can keep both.");
// %1 is the file and %2 its encoding. %3 is what cannot be held, which reads as rsTheCharacter or
// rsTheStrayByte. %4 is the encoding offered, and %5 a closing sentence such as
// rsOtherCharactersChangeToo or rsEveryCharacterChanges.
inline const QString rsEncodingCannotHold = QStringLiteral(
    "The file \"%1\" is written in %2, which cannot hold %3 of the text.\nDo you want to save the whole file in "
    "%4? %5\nNo writes nothing and keeps your edits.");
// %1 is the character, shown in quotes.
inline const QString rsTheCharacter = QStringLiteral("the character \"%1\"");
// %1 is the byte's digits, after a literal x.
inline const QString rsTheStrayByte = QStringLiteral("the byte x%1 (not UTF-8)");
inline const QString rsOtherCharactersChangeToo =
    QStringLiteral("Every other character outside ASCII then changes its bytes too.");
inline const QString rsEveryCharacterChanges = QStringLiteral("Every character then changes its bytes.");
// %1 is the file that was left unopened.
inline const QString rsNotUtf16 =
    QStringLiteral("The file \"%1\" starts like UTF-16 but is not UTF-16 text: it is not opened, so that it stays as it is.");
// %1 is the file and %2 the encoding's name.
inline const QString rsEncodingNotRead = QStringLiteral(
    "The file \"%1\" is written in %2, which the editor does not read: it is not opened, so that it stays as it is.");
inline const QString rsModifiedScriptsFound =
    QStringLiteral("There are modified scripts found. You will lose data if you close them.");
// Ends with a space, so the path can be appended directly.
inline const QString rsScriptNotReopened = QStringLiteral("Script not reopened, the file no longer exists: ");
inline const QString rsStatusModified = QStringLiteral("Modified");
// Short insert and overwrite labels, a pair with rsStatusOverwrite.
inline const QString rsStatusInsert = QStringLiteral("INS");
inline const QString rsStatusOverwrite = QStringLiteral("OVR");

// Run and debug, editing commands
inline const QString rsScriptBeingDebugged = QStringLiteral(
    "The file cannot be saved since it is being debugged\r\nWould you like to exit debugging and save the script?");
// %1 is the script name, quoted.
inline const QString rsScriptNotFoundSave = QStringLiteral("Script \"%1\" not found on disk. Would you like to save it?");
inline const QString rsScriptNotReachable =
    QStringLiteral("Octave finds no script \"%1\" in its current folder or on its path.");
// %1 is the name, %2 the file Octave would take and %3 the editor's script, each on its own line.
inline const QString rsScriptShadowed =
    QStringLiteral("For the name \"%1\" Octave would take the file\n%2\ninstead of the script in the editor,\n%3");
// %1 is the script's folder; the next two constants are the labels of the two choices it offers.
inline const QString rsReachScriptFolder = QStringLiteral(
    "Change Octave's current folder to the script's folder, or add that folder to Octave's path?\n%1");
inline const QString rsChangeOctaveFolder = QStringLiteral("Change folder");
inline const QString rsAddFolderToPath = QStringLiteral("Add to path");
// %1 is the script's name.
inline const QString rsScriptNameNotRunnable = QStringLiteral(
    "The script \"%1\" cannot be run by its name: an Octave name starts with a letter and holds only letters, "
    "digits and underscores. Please save it under such a name.");
inline const QString rsShowFunctions = QStringLiteral("Show functions");
inline const QString rsFolding = QStringLiteral("Folding..");
inline const QString rsDebuggingStack = QStringLiteral("Debugging Stack");
inline const QString rsScriptPath = QStringLiteral("Script Path");

// Variable list, variable commands and load selection
inline const QString rsVariableListCaption = QStringLiteral("Variable list");
// Column headers naming the four facts that TVariable holds: name, size, bytes and className.
inline const QString rsname = QStringLiteral("Name");
inline const QString rssize = QStringLiteral("Size");
inline const QString rsbytes = QStringLiteral("Bytes");
inline const QString rsclass = QStringLiteral("Class");
// Scope labels; TVariable.global holds 1 for a global variable.
inline const QString rsVarLocal = QStringLiteral("Local");
inline const QString rsVarGlobal = QStringLiteral("Global");
inline const QString rsVarFunctions = QStringLiteral("Functions");
inline const QString rsnewvarnameexist = QStringLiteral("New variable name(s) already exist(s), Please correct this issue");
inline const QString rsimportnameconnotblank =
    QStringLiteral("Variable name cannot be blank, include spaces or nonletter characters");
inline const QString rsimportnamealreadyexist =
    QStringLiteral("Variable %s already exists, please pick a different variable name.");
// Text data import
inline const QString rsImportCaption = QStringLiteral("Import");
// A plain sentence with no marker, like the two import messages after it.
inline const QString rsImportFileUnusable = QStringLiteral("File cannot be read, it may be used by other software.");
inline const QString rsImportFileIOError = QStringLiteral("File I/O error.");
inline const QString rsImportCannotRead = QStringLiteral("Cannot read temp file while importing.");
inline const QString rsImportNotNumbers = QStringLiteral(
    "Only real numbers can be imported: ignore the rows and columns that hold text, or choose the separator the file "
    "uses.");
inline const QString rsRenameSelectedVariable = QStringLiteral("Rename selected variable");
inline const QString rsPleaseSelectVariableName = QStringLiteral("Please select a variable name");
inline const QString rsdeletevar = QStringLiteral("Are you sure you want to delete following variable(s)?");
inline const QString rsvarsavetitle = QStringLiteral("Save variable(s) as... ");
inline const QString rsvarsavedto = QStringLiteral("Saved variable(s) to");
inline const QString rsvarloadfrom = QStringLiteral("Load variable(s) from... ");
// A warning that rswanttocontinue turns into a question.
inline const QString rsdataloadwarning =
    QStringLiteral("Warning!, Following variable(s) already exist(s). You will lose existing data");
inline const QString rswanttocontinue = QStringLiteral("Do you want to continue?");
inline const QString rsLoadSelectionCaption = QStringLiteral("Load Selection");
inline const QString rsLoadSelectionPrompt = QStringLiteral("Please select the variables for loading to workspace from");
inline const QString rsToggleSelection = QStringLiteral("Toggle Selection");
inline const QString rsDontShowThisDialog = QStringLiteral("Dont show this dialog anymore");
inline const QString rsLoadByte = QStringLiteral("Byte");
inline const QString rsLoadType = QStringLiteral("Type");
// Ends with a colon; details follow it.
inline const QString rsLoadReplyUnpaired = QStringLiteral("A variable listing arrived that no load asked for:");
// The & marks the following letter as the label's keyboard mnemonic in Qt.
inline const QString rsHelpButton = QStringLiteral("&Help");
inline const QString rsOKButton = QStringLiteral("&OK");
inline const QString rsCancelButton = QStringLiteral("&Cancel");

// Layout files
inline const QString rsSaveLayoutAs = QStringLiteral("Save layout as ...");
inline const QString rsOpenLayoutFile = QStringLiteral("Open layout file ...");
// Ends with a space, so the file name can be appended, as with rsErrorLoadingLayout.
inline const QString rsErrorSavingLayout = QStringLiteral("Error saving layout to file ");
inline const QString rsErrorLoadingLayout = QStringLiteral("Error loading layout from file ");
inline const QString rsSetLayoutAtStart =
    QStringLiteral("Do you want to set this layout automatically when Kelmora starts?");

// Variable viewer
inline const QString rsVariableViewerCaption = QStringLiteral("Variable viewer");
inline const QString rstrue = QStringLiteral("True");
inline const QString rsfalse = QStringLiteral("False");
inline const QString rsrow = QStringLiteral("Row");
inline const QString rscolumn = QStringLiteral("Column");
inline const QString rsvalue = QStringLiteral("Value");
inline const QString rsstring = QStringLiteral("String");
// Four messages that differ only in their code and share the same text.
inline const QString rserror22 = QStringLiteral("Errorcode : #22 , File not exist");
inline const QString rserror4 = QStringLiteral("Errorcode : #4 , File not exist");
inline const QString rserror5 = QStringLiteral("Errorcode : #5 , File not exist");
inline const QString rserror6 = QStringLiteral("Errorcode : #6 , File not exist");
inline const QString rscannotpaste = QStringLiteral("Paste is not allowed for this kind of data type.");
inline const QString rswriteformat = QStringLiteral("Please specify the format");
// Ends with a colon; details follow it.
inline const QString rsViewerReplyUnpaired =
    QStringLiteral("A viewer reply answered no pending request and was deleted:");
// %1 is the name the viewer refused.
inline const QString rsViewerNameRefused =
    QStringLiteral("The viewer cannot open %1: only variables, cell elements and fields named by identifiers open.");
inline const QString rsViewerListNotEditable = QStringLiteral(
    "This page lists the non-zero elements of a sparse variable; edit the variable in the console.");
inline const QString rsViewerStructRowsNotEditable =
    QStringLiteral("Only whole elements (columns) of a structure can be deleted here.");
// %1 is the file and %2 the reason; the same shape as rsFileNotWritten.
inline const QString rsVariablesNotSaved =
    QStringLiteral("The variables were not saved to \"%1\": %2. Nothing in it was changed.");
// %1 is the file and %2 the list of left-out variables, after \n.
inline const QString rsSaveLeftOut =
    QStringLiteral("Saved to %1 every variable but these, which the file's format cannot hold:\n%2");
// %1 reads as rsViewerFirstOf filled in, as in "This page shows the first 1000 of 2500 rows only."
inline const QString rsViewerPageCut = QStringLiteral("This page shows %1 only.");
inline const QString rsViewerFirstOf = QStringLiteral("the first %1 of %2 %3");
// %1 is what was asked for and %2 the reason, which rsViewerOutOfMemory can supply.
inline const QString rsViewerReplyRefused = QStringLiteral("%1 could not be shown: %2");
inline const QString rsViewerOutOfMemory = QStringLiteral("there is not enough memory for its page");
// %1 is the file and %2 the reason.
inline const QString rsViewerTempFileFailed = QStringLiteral("The pasted values could not be written to %1: %2");
inline const QString rsViewerPasteNotNumbers = QStringLiteral(
    "Only real numbers can be pasted: separated by blanks, tabs or commas, one row of the matrix a line.");
// 9007199254740992 is 2 to the 53rd, above which a double no longer holds every whole number.
inline const QString rsViewerPasteBeyondDouble = QStringLiteral(
    "Whole numbers beyond 9007199254740992 cannot be pasted exactly; assign them in the console.");

// Viewer exports
inline const QString rscvs = QStringLiteral("Comma-Separated Variables File (*.cvs)");
// Export filters in "Description (*.ext)" form, without the "|" pairs of the script filters.
inline const QString rstxt = QStringLiteral("Standard Text File (*.txt)");
inline const QString rstab = QStringLiteral("Tab Delimited Text File (*.txt)");
inline const QString rsxls = QStringLiteral("Microsoft Excel File (*.xls)");
inline const QString rsods = QStringLiteral("OpenOffice/StarOffice Spreadsheet File (*.ods)");
inline const QString rsxml = QStringLiteral("Extensible Markup Language (*.xml)");
inline const QString rsmat = QStringLiteral("Matlab Binary File (*.mat)");
inline const QString rsexportwarning =
    QStringLiteral("Presicion will be lost since the data will be exported as displayed.");
// %1 is what was saved.
inline const QString rsexported = QStringLiteral("%1 has been saved.");
// %1 is the variable, %2 the file and %3 the format.
inline const QString rsexportvar = QStringLiteral("%1 saved to %2 as %3");
// 65,536 rows and 256 columns are the sheet limits of the XLS format; %1 and %2 are the counts the
// grid needs when its first cell is B3.
inline const QString rsXlsGridTooLarge = QStringLiteral(
    "An XLS worksheet holds at most 65,536 rows and 256 columns. Written from cell B3, this grid "
    "needs %1 rows and %2 columns; export it to ODS or CSV instead.");
// %1 is the grid row, %2 the column and %3 the cell's length.
inline const QString rsXlsTextTooLong =
    QStringLiteral("An XLS cell holds at most 32,767 characters; the cell in grid row %1, column %2 holds %3.");
// 4 GB is the size limit of a zip archive without the Zip64 extensions.
inline const QString rsZipTooLarge = QStringLiteral(
    "The spreadsheet would pass 4 GB, more than its zip container holds as written here; export it "
    "to CSV instead.");
