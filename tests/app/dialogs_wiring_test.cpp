// The wired program without an interpreter: the actions that open the
// program's dialogs and what those dialogs leave in the settings.
#include "WiredAppFixture.h"

#include "dialogs/TFontForm.h"
#include "dialogs/Toctavefinderform.h"

#include <QAction>
#include <QCheckBox>
#include <QSpinBox>

namespace {

class DialogsWiringTest : public WiredAppTest {
protected:
    // An ASSERT in this void helper returns only from the helper, so a missing or disabled action
    // fails the test while the caller goes on.
    static void Trigger(const char *name)
    {
        QAction *action = MainIDE->Action(QString::fromLatin1(name));
        ASSERT_TRUE(action);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
    }
};

TEST_F(DialogsWiringTest, EditorFontIsStoredOnOkOnly)
{
    Settings.EditorFont.font.setPointSize(11);
    // First cancelled, then accepted; the font is set back to 11 without underline after each
    // round so both rounds start alike.
    for (const bool ok : {false, true}) {
        bool shownWithCurrentFont = false;
        FontForm->ShowModal = [&](TFontForm &form) {
            shownWithCurrentFont = form.fontsize->value() == 11;
            form.fontsize->setValue(17);
            form.CheckBoxUnder->setChecked(true);
            // The dialog's result: false stands for Cancel, true for OK.
            return ok;
        };
        Trigger("P_SelectEditorFont");
        EXPECT_TRUE(shownWithCurrentFont);
        EXPECT_EQ(Settings.EditorFont.font.pointSize(), ok ? 17 : 11) << ok;
        EXPECT_EQ(Settings.EditorFont.font.underline(), ok) << ok;
        Settings.EditorFont.font.setPointSize(11);
        Settings.EditorFont.font.setUnderline(false);
    }
}

TEST_F(DialogsWiringTest, SearchOctaveOpensTheFinder)
{
    int shown = 0;
    // Counts the showings instead of opening the finder.
    octavefinderform->ShowModal = [&shown](Toctavefinderform &) { ++shown; };
    Trigger("P_searchoctave");
    EXPECT_EQ(shown, 1);
}

}  // namespace
