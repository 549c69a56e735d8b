// The variable viewer's tabs as the tests against the real interpreter find
// them: a tab's page comes with the interpreter's reply, some time after the
// request that opened or changed it.
#pragma once

#include "ProgramOctaveFixture.h"
#include "workspace/TViewerGridModel.h"
#include "workspace/Tvariableviewerform.h"

#include <QTest>

// The open tab of the variable, or none.
inline const Tvarviewdata *ViewerTab(const QString &name)
{
    for (const Tvarviewdata &tab : variableviewerform->ViewerTabs) {
        if (tab.Name == name)
            return &tab;
    }
    return nullptr;
}

// Waits until the tab of that name shows a page other than `old`.
inline const Tvarviewdata *WaitForViewerPage(const QString &name, const TViewerPage *old)
{
    const bool shown = QTest::qWaitFor(
        [&] {
            const Tvarviewdata *tab = ViewerTab(name);
            return tab && tab->Model->Page() && tab->Model->Page() != old;
        },
        OctaveTimeoutMs);
    return shown ? ViewerTab(name) : nullptr;
}
