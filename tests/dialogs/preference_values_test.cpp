// The preferences' values: when OK has something to write, and what it
// writes back.
#include "dialogs/PreferenceValues.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

class PreferenceValuesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Real folders, so user paths can be checked for existence and compared after their
        // spelling is normalized.
        QDir(dir.path()).mkpath("a/b");
        QDir(dir.path()).mkpath("callbacks");
        settings.OctaveExecutable = "/usr/bin/octave-cli";
        // Stored with trailing slashes, which the cases below spell differently.
        settings.UserPathList = {Folder("a/"), Folder("a/b/")};
    }
    QString Folder(const QString &sub) const { return dir.path() + u'/' + sub; }

    QTemporaryDir dir;
    TSettings settings;
};

TEST_F(PreferenceValuesTest, OkWritesOnlyWhenSomethingDiffers)
{
    // Each case makes one change to values read from the settings and states whether DiffersFrom
    // must report it. Blanks around the executable, reordered user folders, and folders spelt
    // without a slash or through "./" are not changes. The callback folder is passed separately
    // from the user folders.
    const QString callbacks = Folder("callbacks/");
    const struct {
        const char *name;
        std::function<void(TPreferenceValues &)> change;
        bool differs;
    } cases[] = {
        {"nothing", [](TPreferenceValues &) {}, false},
        {"executable with blanks around", [](TPreferenceValues &v) { v.OctaveExecutable = "  /usr/bin/octave-cli "; },
         false},
        {"user folders reordered and spelt otherwise",
         [this](TPreferenceValues &v) { v.UserPaths = {Folder("a/b"), Folder("a/./")}; }, false},
        {"executable", [](TPreferenceValues &v) { v.OctaveExecutable = "/opt/octave"; }, true},
        {"a user folder fewer", [](TPreferenceValues &v) { v.UserPaths.removeLast(); }, true},
        {"a user folder more", [this](TPreferenceValues &v) { v.UserPaths << Folder("callbacks"); }, true},
        {"prompt", [](TPreferenceValues &v) { v.ConsolePrompt = "octave>"; }, true},
        {"interruption key", [](TPreferenceValues &v) { v.InterruptionKey = 27; }, true},
        {"line separator", [](TPreferenceValues &v) { v.LineSeparator = 13; }, true},
        {"console lines", [](TPreferenceValues &v) { v.MaximumConsoleLines = 1000; }, true},
        {"history lines", [](TPreferenceValues &v) { v.MaxHistoryLines = 99999; }, true},
        {"a check box", [](TPreferenceValues &v) { v.IDEdockable = !v.IDEdockable; }, true},
        {"a highlighter style", [](TPreferenceValues &v) { v.Highlighter.CommentItal = false; }, true},
        {"a gutter colour", [](TPreferenceValues &v) { v.Highlighter.GutterColor = 0x123456; }, true},
        {"tint alpha", [](TPreferenceValues &v) { v.ModifiedTabAlpha = 200; }, true},
        {"layout at start", [](TPreferenceValues &v) { v.LoadLayoutAtStart = true; }, true},
        {"layout file", [](TPreferenceValues &v) { v.LayoutFile = "/nowhere.xml"; }, true},
        {"a font was chosen", [](TPreferenceValues &v) { v.EditorFontChanged = true; }, true},
        {"local.ini saved by hand and edited", [](TPreferenceValues &v) { v.ConfigFileEdited = true; }, true},
    };
    for (const auto &c : cases) {
        // Read again for each case, so one case's change never leaks into the next.
        TPreferenceValues values = TPreferenceValues::FromSettings(settings, callbacks);
        c.change(values);
        EXPECT_EQ(values.DiffersFrom(settings, callbacks), c.differs) << c.name;
    }
}

TEST_F(PreferenceValuesTest, ValuesShowWhatTheControlsCanHold)
{
    const QString callbacks = Folder("callbacks/");
    // Values the controls cannot hold: key 20 is expected to show as 66, interval 0 as 5 and 90000
    // as 20000. The callback folder appended to the user paths must not be listed.
    settings.InterruptionKey = 20;
    settings.OutputReadingInterval = 0;
    settings.HiderInterval = 90000;
    settings.UserPathList << callbacks;
    const TPreferenceValues values = TPreferenceValues::FromSettings(settings, callbacks);
    EXPECT_EQ(values.InterruptionKey, 66);
    EXPECT_EQ(values.OutputReadingInterval, 5);
    EXPECT_EQ(values.HiderInterval, 20000);
    EXPECT_EQ(values.UserPaths, (QStringList{Folder("a/"), Folder("a/b/")})) << "never the callback folder";
    EXPECT_FALSE(values.DiffersFrom(settings, callbacks)) << "what the controls cannot show is no change";
}

TEST_F(PreferenceValuesTest, PriorityShowsWhatTheInterpreterRunsWith)
{
    const struct {
        int stored;
        int shown;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {-1, 1}, {4, 1}, {77, 1}};
    for (const auto &c : cases) {
        settings.OctavePriority = c.stored;
        EXPECT_EQ(TPreferenceValues::FromSettings(settings, QString()).OctavePriority, c.shown) << c.stored;
    }
}

TEST_F(PreferenceValuesTest, WritingBackKeepsOnlyWhatExists)
{
    QFile layout(Folder("layout.xml"));
    ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
    layout.close();
    const QString callbacks = Folder("callbacks/");
    settings.LayoutFile = "/old.xml";

    TPreferenceValues values = TPreferenceValues::FromSettings(settings, callbacks);
    // "gone" and missing.xml do not exist on disk.
    values.UserPaths = {Folder("a/b"), Folder("gone"), Folder("a")};
    values.LayoutFile = Folder("missing.xml");
    values.LoadLayoutAtStart = true;
    values.OctaveExecutable = " /opt/octave ";
    values.ConsolePrompt = "K>";
    values.ScriptsFolder = Folder("a");
    values.ApplyTo(settings);
    // Existing folders are kept in the given order without a slash added, and the missing one is
    // dropped. ScriptsFolder, by contrast, gains a trailing slash.
    EXPECT_EQ(settings.UserPathList, (QStringList{Folder("a/b"), Folder("a")}));
    EXPECT_EQ(settings.LayoutFile, QStringLiteral("/old.xml")) << "a missing layout file is not taken";
    EXPECT_TRUE(settings.LoadLayoutAtStart);
    EXPECT_EQ(settings.OctaveExecutable, QStringLiteral(" /opt/octave ")) << "stored as typed";
    EXPECT_EQ(settings.ConsolePrompt, QStringLiteral("K>"));
    EXPECT_EQ(settings.ScriptsFolder, Folder("a/"));

    values.LayoutFile = Folder("layout.xml");
    values.ApplyTo(settings);
    EXPECT_EQ(settings.LayoutFile, Folder("layout.xml"));
    // After writing back an existing layout file, reading the settings again must give values
    // equal to them.
    EXPECT_FALSE(TPreferenceValues::FromSettings(settings, callbacks).DiffersFrom(settings, callbacks));
}

TEST(PreferencePrompt, BlanksAreNoPrompt)
{
    // Empty and all-blank prompts are refused; any visible text is accepted.
    for (const auto &[prompt, acceptable] :
         {std::pair{">>", true}, std::pair{"Kelmora>", true}, std::pair{"", false}, std::pair{"   ", false}}) {
        TPreferenceValues values;
        values.ConsolePrompt = QString::fromLatin1(prompt);
        EXPECT_EQ(values.PromptAcceptable(), acceptable) << prompt;
    }
}

} // namespace
