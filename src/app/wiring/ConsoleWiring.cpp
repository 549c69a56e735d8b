// The console panel: the interpreter link, its relay handlers and actions.
#include "app/wiring/PanelWiringParts.h"

#include "app/ProgramHooks.h"
#include "app/TMainIDE.h"
#include "console/CommandSenders.h"
#include "console/ConsoleState.h"
#include "console/TConsoleEditor.h"
#include "console/Tconsoleform.h"
#include "core/CallbackFolder.h"
#include "core/IpcServers.h"
#include "core/TSettings.h"
#include "core/TWorkspaceNotifier.h"
#include "core/TkelmoraSession.h"
#include "core/CommandCatalogue.h"
#include "dialogs/Printing.h"
#include "files/Thistoryform.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

namespace {

// The number-format actions and the name each hands to the interpreter.
const std::pair<const char *, QString> &FormatAt(std::size_t index)
{
    // The static table is built once, on the first call, so GetStr(234) is read only then; callers
    // must keep index below FormatCount.
    static const std::pair<const char *, QString> formats[] = {
        {"cf_none", QStringLiteral("none")},       {"cf_free", QStringLiteral("free")},
        {"cf_rational", GetStr(234)},              {"cf_short", QStringLiteral("short")},
        {"cf_long", QStringLiteral("long")},       {"cf_shorte", QStringLiteral("short e")},
        {"cf_longe", QStringLiteral("long e")},    {"cf_short_E", QStringLiteral("short E")},
        {"cf_Long_E", QStringLiteral("long E")},   {"cf_Shortg", QStringLiteral("short g")},
        {"cf_Longg", QStringLiteral("long g")},    {"cf_Short_G", QStringLiteral("short G")},
        {"cf_Long_G", QStringLiteral("long G")},   {"cf_hex", QStringLiteral("hex")},
    };
    return formats[index];
}
// Must equal the number of entries in the table above; FormatMenu and CreateConsole both loop up
// to it and index the table directly.
constexpr std::size_t FormatCount = 14;

QAction *MainAction(const char *name)
{
    return MainIDE->Action(QString::fromLatin1(name));
}

// The console's edit actions go through its key handling, which knows what
// may be changed.
void SendKeyToConsole(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // sendEvent delivers the press at once, so the console's own key handling decides whether the
    // edit is allowed before this returns.
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(consoleform->Console(), &press);
}

// Each call builds a new menu owned by owner, but fills it with the same QAction objects, so an
// action enabled or disabled once shows so in every format menu.
QMenu *FormatMenu(QWidget *owner, const QString &name)
{
    auto *menu = new QMenu(QStringLiteral("Format"), owner);
    menu->setObjectName(name);
    for (std::size_t i = 0; i < FormatCount; ++i)
        menu->addAction(MainAction(FormatAt(i).first));
    return menu;
}

void BuildConsoleMenus()
{
    TConsoleEditor *console = consoleform->Console();
    auto *popup = new QMenu(consoleform);
    popup->setObjectName(QStringLiteral("PopupMenu_consol"));
    for (const char *name : {"C_evalselection", "C_cut", "c_copy", "C_paste"})
        popup->addAction(MainAction(name));
    // The submenu item is given the name MenuItem23 because that is the key its enabled state is
    // looked up by below.
    QAction *formatItem = popup->addMenu(FormatMenu(popup, QStringLiteral("Format")));
    formatItem->setObjectName(QStringLiteral("MenuItem23"));
    for (const char *name : {"C_find", "C_print", "C_clearConsole"})
        popup->addAction(MainAction(name));
    console->setContextMenuPolicy(Qt::CustomContextMenu);
    // The request gives a point relative to the console; mapToGlobal turns it into the screen
    // position that popup needs.
    QObject::connect(console, &QWidget::customContextMenuRequested, popup,
                     [console, popup](const QPoint &point) { popup->popup(console->mapToGlobal(point)); });
    QObject::connect(MainIDE, &TMainIDE::ControlStatesChanged, formatItem,
                     [formatItem](const QHash<QString, bool> &states) {
                         // A tick whose hash has no MenuItem23 entry leaves the format submenu
                         // enabled, since the lookup defaults to true.
                         formatItem->setEnabled(states.value(QStringLiteral("MenuItem23"), true));
                     });
    // The ribbon's C_Format button gets a second, separate menu parented to the console panel,
    // holding the same format actions.
    MainIDE->SetActionMenu(QStringLiteral("C_Format"),
                           FormatMenu(consoleform, QStringLiteral("PopupMenu_consoleformat")));
}

void PrintConsole()
{
    PrintEditor(consoleform->Console(), GetStr(103));
}

} // namespace

// consoleform is assigned before any handler that uses it runs; if the history panel already
// exists it is attached here, otherwise CreateHistory attaches it.
QWidget *CreateConsole()
{
    consoleform = new Tconsoleform;
    QObject::connect(consoleform, &Tconsoleform::AfterInterpreterStarted, [](qint64 pid) {
        // A link server that fails to start for the new process is only logged; the console keeps
        // running.
        if (!OctaveLinkServer->StartServer(pid))
            Session->LogText(QStringLiteral("The link server could not start for process %1").arg(pid));
    });
    QObject::connect(consoleform, &Tconsoleform::AfterPromptSetup, [](qint64) {
        // Once the prompt is set up, the callback script is installed from the scripts folder and
        // the set-up commands are sent with that result.
        const TCallbackInstall install = InstallCallbackScript(Settings.ScriptsFolder);
        SendSetUp(install);
    });
    // This fires after every connection, but OpenCommandLineFiles opens the command-line files
    // only the first time.
    QObject::connect(consoleform, &Tconsoleform::ConnectionProcessEnded, [] { MainIDE->OpenCommandLineFiles(); });
    QObject::connect(consoleform, &Tconsoleform::StatusTextChanged, MainIDE,
                     [](const QString &) { MainIDE->Timer1Timer(); });
    QObject::connect(consoleform, &Tconsoleform::ShowConsolePageRequested, [] { TriggerAction("I_showConsole"); });
    QObject::connect(consoleform, &Tconsoleform::FilesDropped, HandToDropHandler);
    QObject::connect(&WorkspaceNotifier(), &TWorkspaceNotifier::ReplyFileError, consoleform,
                     [](const QString &message) { consoleform->ShowNote(message); });
    SetRequestsHeldNotice([](const QString &note) { consoleform->ShowNote(note); });
    OctaveLinkServer->SetHandler(QStringLiteral("clc"), [](const QString &) { consoleform->ClearConsole(); });
    OctaveLinkServer->SetHandler(QStringLiteral("Kelmora_cest"),
                                 [](const QString &) { consoleform->ConnectedNotice(); });
    if (historyform)
        consoleform->SetHistory(historyform);

    Handle("C_Interrupt", [] { consoleform->InterruptOctave(); });
    Handle("C_clearConsole", [] { SendActionRequest(GetStr(111) + u';', false); });
    // Nothing is sent without a selection; CommandRunning is set before sending, so the next
    // snapshot already reports a running command.
    Handle("C_evalselection", [] {
        TConsoleEditor *console = consoleform->Console();
        if (!console->hasSelectedText())
            return;
        CommandRunning = true;
        SendToOctaveWaiting(console->selectedText(), true);
    });
    Handle("c_copy", [] { SendKeyToConsole(Qt::Key_C, Qt::ControlModifier); });
    Handle("C_cut", [] { SendKeyToConsole(Qt::Key_X, Qt::ControlModifier); });
    // Ctrl+X cuts in this console, so the paste action hands it the paste key.
    Handle("C_paste", [] { SendKeyToConsole(Qt::Key_V, Qt::ControlModifier); });
    Handle("C_print", PrintConsole);
    for (std::size_t i = 0; i < FormatCount; ++i) {
        // Each lambda captures its own copy of the format name, so each action sends its own
        // format, e.g. cf_short sends "short".
        const QString format = FormatAt(i).second;
        Handle(FormatAt(i).first, [format] { SetOutputFormat(format); });
    }
    BuildConsoleMenus();
    // Runs on every snapshot, reading the console's selection and paste state fresh each time.
    MainIDE->AddStateContributor([](TActionState &state) {
        state.Running = IsOctaveRunning();
        state.CommandRunning = CommandRunning != 0;
        state.DebugMode = DebugMode != 0;
        state.ConsoleSelection = consoleform->Console()->hasSelectedText();
        // SCI_CANPASTE returns nonzero when the editor could paste now, which becomes a bool here.
        state.ConsoleCanPaste = consoleform->Console()->SendScintilla(QsciScintillaBase::SCI_CANPASTE) != 0;
    });
    return consoleform;
}
