// The wired program without an interpreter: every panel wired in and the
// program started up, its history file in the settings folder, the
// interpreter's flags at rest, and the find dialog noting the editor each
// showing was meant for and answering Cancel instead of waiting for a user.
#pragma once

#include "AppFixture.h"

#include "app/PanelWiring.h"
#include "console/ConsoleState.h"
#include "editor/Tscriptfindtextform.h"
#include "support/RecordingInput.h"

#include <QList>

class WiredAppTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        Settings.HistoryFile = Folder("settings") + QStringLiteral("history.hst");
        WirePanels();
        StartUp();
        scriptfindtextform->ShowModal = [this](Tscriptfindtextform &) {
            findTargets << FindTargetEditor;
            return static_cast<int>(QDialog::Rejected);
        };
        CommandRunning = 0;
        RefreshAtPrompt = false;
    }

    void TearDown() override
    {
        CommandRunning = 0;
        RefreshAtPrompt = false;
        AppTest::TearDown();
    }

    QList<QsciScintilla *> findTargets;
};
