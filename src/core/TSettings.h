// The program-wide settings: every key of local.ini with its default, and the
// lists the program keeps between runs. One instance, `Settings`, serves the
// whole program; tests make their own.
#pragma once

#include "core/WinColor.h"

#include <QFont>
#include <QString>
#include <QStringList>

// The shared editor font with the parts of a Windows font that Qt has no
// place for; they are kept so that they are written back unchanged.
struct TEditorFont {
    QFont font;
    WinColor Color = 0;
    int Charset = 1;  // 0..255
    int Quality = 0;  // 0 default .. 6 natural ClearType
    int Pitch = 0;    // 0 default, 1 variable, 2 fixed
};

// Colours and styles of the Octave highlighter (section ScriptHighlighter).
struct THighlighterSettings {
    WinColor KeywordsColor = 0xFF0000;
    WinColor StringColor = 0x0000FF;
    WinColor CommentColor = 0x008000;
    WinColor IdentifierColor = 0;
    bool KeywordsBold = true;
    bool StringBold = false;
    bool CommentBold = false;
    bool IdentifierBold = false;
    bool KeywordsItal = false;
    bool StringItal = false;
    bool CommentItal = true;
    bool IdentifierItal = false;
    WinColor GutterColor = clBtnFace;
    WinColor GutterNumberColor = 0;

    bool operator==(const THighlighterSettings &) const = default;
};

struct TSettings {
    // Connection and console
    QString OctaveExecutable;
    int OutputReadingInterval = 10;   // ms, 5 to 500
    int HiderInterval = 5000;         // ms; 0 stops the console-window hider
    int OctavePriority = 1;           // 0 idle, 1 normal, 2 high, 3 real time
    int MaximumConsoleLines = 5000;
    QString ConsolePrompt = QStringLiteral(">>");
    bool NoInitialFile = false;
    bool SilentConnection = false;
    QString ConsolePrompt2;
    QString DebugPrompt = QStringLiteral("debug>");
    QString StartupDirectory;
    int InterruptionKey = 66;         // virtual key code, with Ctrl
    int LineSeparator = 10;
    int ConnectionCheckFreq = 3000;   // ms; 0 stops the connection watch
    bool ConnectionCheck = true;
    bool AutoConnectAtStartup = true;

    // History
    int MaxHistoryLines = 5000;
    QString HistoryFile;
    bool UseHistoryFile = true;

    // Settings, editor, scripts
    QString ScriptsFolder;            // always ends with a separator
    bool ShowRightEdge = false;
    WinColor BackgroundColor = 0xFFFFFF;
    WinColor ViewerBackgroundColor = 0xFFFFFF;
    QString NewScriptName = QStringLiteral("Untitled");
    int MaxPreviousFiles = 10;
    WinColor ModifiedTabColor = 255;
    int ModifiedTabAlpha = 50;        // 0..255
    bool DeleteTempFileOnExit = true;

    // Lists kept between runs. An empty entry of ScriptOpenList stands for a
    // tab without a file: it is counted but leaves a gap when saved.
    QStringList NavigationHistory;
    QStringList UserPathList;
    QStringList ScriptOpenList;
    QString ScriptOpenActive;
    QStringList PreviousFilesLoadList;

    TEditorFont EditorFont;

    // Layout and general
    QString LayoutFile;
    bool LoadLayoutAtStart = false;
    bool ShowSplashScreen = true;
    bool IDEdockable = false;
    bool AutoOpenDebugFile = true;
    bool CompareDirContentBeforeFill = true;
    bool AutoSwitchPages = true;

    THighlighterSettings ScriptHighlighter;
    WinColor ConsoleErrorColor = 0x0000FF;
    WinColor ConsoleWarningColor = WinRGB(255, 128, 0);

    // Page margins of the page-setup dialog
    int PageLeft = 0;
    int PageRight = 0;
    int PageTop = 0;
    int PageBottom = 0;
};

// The program's settings.
extern TSettings Settings;
