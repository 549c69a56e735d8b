// Shared pieces of the workspace tests: a recorder standing in for the
// interpreter's input and a fixture that resets the workspace state and the
// program-wide flags of the variable commands.
#pragma once

#include "console/CommandSenders.h"
#include "console/ConsoleState.h"
#include "core/WorkspaceState.h"
#include "support/RecordingInput.h"
#include "workspace/ListViewSort.h"
#include "workspace/LoadSelection.h"
#include "workspace/VariableCommands.h"

#include <QStringList>
#include <gtest/gtest.h>

class RecordingOctave : public RecordingInput {
public:
    RecordingOctave() : RecordingInput(Keep::Trimmed) {}
};

inline TVariable Var(const QString &name, const QString &className, const QString &size = QStringLiteral("1x1"),
                     qint64 bytes = 8, int global = 0, int sparse = 0)
{
    TVariable v;
    v.name = name;
    v.className = className;
    v.size = size;
    v.bytes = bytes;
    v.global = global;
    v.sparse = sparse;
    return v;
}

class WorkspaceTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset()
    {
        WorkspaceVariables.clear();
        CurrentDirectory.clear();
        RefreshAtPrompt = false;
        ListSortAscending = false;
        DeleteQuestionFlag = false;
        LoadWithoutAsking = false;
        LastDataFile.clear();
        LastLoadOption.clear();
        LoadVarList.clear();
        LoadRequests().Clear();
    }

    static void Select(const QStringList &names)
    {
        for (TVariable &v : WorkspaceVariables)
            v.selected = names.contains(v.name) ? 1 : 0;
    }
};
