// The whole program against the real octave-cli, with a folder where planted
// files and variables leave a marker when something runs them, and a folder
// inside the work folder to change to.
#pragma once

#include "ProgramOctaveFixture.h"

class MarkedFolderTest : public ProgramOctaveTest {
protected:
    void SetUp() override
    {
        ProgramOctaveTest::SetUp();
        markers = dir.path() + QStringLiteral("/markers/");
        QDir().mkpath(markers);
        sub = workFolder + QStringLiteral("sub/");
        QDir().mkpath(sub);
    }

    QString markers;
    QString sub;
};
