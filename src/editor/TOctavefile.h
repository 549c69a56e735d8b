// One open script: its tab page in the script notebook, its editor with its
// own Octave lexer, and the file it shows. The script panel creates, wires
// and releases these; other panels read the fields.
#pragma once

#include "editor/ScriptFiles.h"
#include "editor/TScriptEditor.h"

#include <QString>

class QFont;
class QWidget;
class TmyExtendedNotebook;
struct TSettings;

class TOctavefile {
public:
    // Adds a page holding a new editor, captioned settings.NewScriptName, at
    // the end of the notebook.
    TOctavefile(TmyExtendedNotebook *notebook, const TSettings &settings);
    // Removes and releases the page with its editor.
    ~TOctavefile();
    TOctavefile(const TOctavefile &) = delete;
    TOctavefile &operator=(const TOctavefile &) = delete;

    bool HasFile = false;
    QString FilePath;
    QString DisplayName;
    TScriptEditor *Editor = nullptr;  // owned by Page
    QWidget *Page = nullptr;          // owned by the notebook
    TFileStamp FileAge;               // of FilePath at the last load or save
    TTextEncoding Encoding = TTextEncoding::Utf8;  // of FilePath, changed only when the user agrees

    // Puts text into the editor as read from disk: its line ends and its
    // encoding kept, no undo step, not modified.
    void SetLoadedText(const TScriptText &text);
    // The editor takes the shared editor font again after it was changed
    // while the script was open; each style keeps its own weight and slant.
    void TakeEditorFont(const QFont &font);
};
