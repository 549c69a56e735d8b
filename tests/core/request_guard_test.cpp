// The guard of the program's own requests: which files of a folder would run
// in place of the functions the requests call, the note given once per stay,
// and the list of those functions against the shipped Octave-side scripts.
#include "core/CallbackFolder.h"
#include "core/CommandCatalogue.h"
#include "core/RequestGuard.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct FolderCase {
    const char *entry;  // a file, or a folder when it ends with '/'
    bool shadows;
};

class RequestGuardTest : public ::testing::Test {
protected:
    QString Folder(const QStringList &entries)
    {
        const QString folder = dir.path() + u'/' + QString::number(++made);
        QDir().mkpath(folder);
        for (const QString &entry : entries) {
            if (entry.endsWith(u'/'))
                QDir().mkpath(folder + u'/' + entry);
            else
                WriteFile(folder, entry, "disp(1)\n");
        }
        return folder;
    }

    QTemporaryDir dir;
    int made = 0;
};

} // namespace

TEST_F(RequestGuardTest, TellsTheFilesOctaveWouldRunInsteadOfARequestsFunction)
{
    const FolderCase cases[] = {
        {"Kelmora_GetVars.m", true},  {"Kelmora_StView.m", true}, {"numel.m", true},
        {"fprintf.m", true},          {"kelmoraserver.m", true},  {"whos.oct", true},
        {"Kelmora_send.mex", true},   {"strrep.mexa64", true},    {"fopen.p", true},
        {"@double/", true},           {"@cell/", true},           {"my_script.m", false},
        {"notes.txt", false},         {"numel.txt", false},       {"Kelmora_GetVars.m~", false},
        {"private/", false},          {"numelx.m", false},
    };
    for (const FolderCase &c : cases) {
        const QString folder = Folder({QString::fromLatin1(c.entry), QStringLiteral("data.mat")});
        const QStringList found = FilesShadowingRequests(folder);
        EXPECT_EQ(!found.isEmpty(), c.shadows) << c.entry;
        if (c.shadows) {
            EXPECT_EQ(found, QStringList{QString::fromLatin1(c.entry).remove(u'/')}) << c.entry;
        }
    }
    EXPECT_TRUE(FilesShadowingRequests(Folder({})).isEmpty());
    EXPECT_TRUE(FilesShadowingRequests(QString()).isEmpty());
    EXPECT_TRUE(FilesShadowingRequests(dir.path() + "/missing").isEmpty());
}

TEST_F(RequestGuardTest, HoldsRequestsAndTellsWhyOncePerStayInAFolder)
{
    const QString planted = Folder({QStringLiteral("Kelmora_GetVars.m"), QStringLiteral("numel.m")});
    const QString plain = Folder({QStringLiteral("analysis.m")});
    TRequestGuard guard;
    QString note;
    EXPECT_TRUE(guard.Allows({plain}, &note));
    EXPECT_TRUE(note.isEmpty());

    EXPECT_FALSE(guard.Allows({planted}, &note));
    EXPECT_TRUE(note.contains(planted)) << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("Kelmora_GetVars.m, numel.m"))) << note.toStdString();
    note.clear();
    EXPECT_FALSE(guard.Allows({planted}, &note));
    EXPECT_TRUE(note.isEmpty()) << "told once while Octave stays there";

    // The folder a request will run in counts as much as the current one.
    EXPECT_FALSE(guard.Allows({plain, planted}, &note));
    EXPECT_TRUE(note.isEmpty());
    EXPECT_TRUE(guard.Allows({plain, QString()}, &note));
    EXPECT_FALSE(guard.Allows({planted}, &note));
    EXPECT_FALSE(note.isEmpty()) << "told again after leaving and coming back";
}

namespace {

// The identifiers of Octave code that are not field names, with comments and
// string literals left out. A quote after a name, a closing bracket, a
// number or another quote is the transpose operator.
QStringList Identifiers(const QString &code)
{
    QStringList names;
    qsizetype i = 0;
    QChar previous;
    bool afterDot = false;
    const auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    while (i < code.size()) {
        const QChar c = code.at(i);
        if (c == u'%' || c == u'#') {
            while (i < code.size() && code.at(i) != u'\n')
                ++i;
            continue;
        }
        if (c == u'\'' && !(isWordChar(previous) || QStringLiteral(")]}'.").contains(previous))) {
            for (++i; i < code.size(); ++i) {
                if (code.at(i) == u'\'' && i + 1 < code.size() && code.at(i + 1) == u'\'')
                    ++i;
                else if (code.at(i) == u'\'')
                    break;
            }
            ++i;
            previous = u'"';
            afterDot = false;
            continue;
        }
        if (c == u'"') {
            for (++i; i < code.size() && code.at(i) != u'"'; ++i) {
                if (code.at(i) == u'\\')
                    ++i;
            }
            ++i;
            previous = u'"';
            afterDot = false;
            continue;
        }
        if (c.isLetter() || c == u'_') {
            const qsizetype start = i;
            while (i < code.size() && isWordChar(code.at(i)))
                ++i;
            if (!afterDot)
                names << code.mid(start, i - start);
            previous = code.at(i - 1);
            afterDot = false;
            continue;
        }
        if (c.isDigit()) {
            while (i < code.size() && (isWordChar(code.at(i)) || code.at(i) == u'.'))
                ++i;
            previous = u'0';
            afterDot = false;
            continue;
        }
        if (!c.isSpace()) {
            afterDot = c == u'.';
            previous = c;
        } else {
            // A blank ends a name: "a '" in a list is a string, not a transpose.
            previous = c;
        }
        ++i;
    }
    return names;
}

// The names a file defines for itself: variables it assigns, parameters,
// outputs, loop variables, caught errors and its own functions (which Octave
// finds before the current folder).
QSet<QString> OwnNames(const QString &code)
{
    QSet<QString> own;
    const QString bare = QString(code).remove(QRegularExpression(QStringLiteral("[%#][^\\n]*")));
    const auto addWords = [&own](const QString &text) {
        static const QRegularExpression word(QStringLiteral("\\w+"));
        for (auto it = word.globalMatch(text); it.hasNext();)
            own.insert(it.next().captured());
    };
    static const QRegularExpression patterns[] = {
        QRegularExpression(
            QStringLiteral("\\bfunction[ \\t]+(?:\\[?([\\w \\t,]*)\\]?[ \\t]*=[ \\t]*)?(\\w+)[ \\t]*(?:\\(([^)]*)\\))?")),
        QRegularExpression(QStringLiteral("\\bfor\\s+\\(?(\\w+)")),
        QRegularExpression(QStringLiteral("\\bcatch\\s+(\\w+)")),
        QRegularExpression(QStringLiteral("@\\(([^)]*)\\)")),
        QRegularExpression(QStringLiteral("(?:^|[;,\\s])(\\w+)\\s*(?:\\([^=\\n]*\\)|\\{[^=\\n]*\\})?\\s*=(?!=)")),
        QRegularExpression(QStringLiteral("\\[([\\w\\s,~]*)\\]\\s*=(?!=)")),
    };
    for (const QRegularExpression &pattern : patterns) {
        for (auto it = pattern.globalMatch(bare); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            for (int group = 1; group <= match.lastCapturedIndex(); ++group)
                addWords(match.captured(group));
        }
    }
    return own;
}

// Octave's reserved words as they appear in the scripts.
const QSet<QString> &Keywords()
{
    static const QSet<QString> keywords = {
        "if",    "elseif",     "else",         "end",     "endif",           "for",
        "endfor", "while",     "endwhile",     "function", "endfunction",    "return",
        "break", "continue",   "switch",       "case",    "otherwise",       "endswitch",
        "try",   "catch",      "end_try_catch", "unwind_protect", "unwind_protect_cleanup",
        "end_unwind_protect", "do", "until",   "global",  "persistent",
    };
    return keywords;
}

} // namespace

TEST(RequestFunctionNames, CoverEveryFunctionTheShippedScriptsCall)
{
    const QSet<QString> listed(RequestFunctionNames().begin(), RequestFunctionNames().end());
    QDirIterator scripts(QStringLiteral(KELMORA_SOURCE_DIR "/octave"), {QStringLiteral("*.m")}, QDir::Files);
    int files = 0;
    while (scripts.hasNext()) {
        const QString path = scripts.next();
        ++files;
        EXPECT_TRUE(listed.contains(QFileInfo(path).completeBaseName())) << path.toStdString();
        const QString code = ReadText(path);
        const QSet<QString> own = OwnNames(code);
        for (const QString &name : Identifiers(code)) {
            if (!Keywords().contains(name) && !own.contains(name)) {
                EXPECT_TRUE(listed.contains(name)) << name.toStdString() << " in " << path.toStdString();
            }
        }
    }
    EXPECT_GT(files, 0);
}

// kelmoraserver.m and the commands the program sends by itself.
TEST(RequestFunctionNames, CoverKelmoraserverAndTheProgramsOwnCommands)
{
    TCallbackInstall install;
    install.PathFolders = {QStringLiteral("/opt/scripts0/")};
    QStringList texts = {KelmoraServerScript(QStringLiteral("/opt/kmsg"), 42), GetStr(110), GetStr(111),
                         install.AddPathCommand()};
    for (int n : {0, 2, 3, 6, 8, 9, 18, 19, 36, 37, 40})
        texts << GetCommandTemplate(n);
    const QString code = texts.join(u'\n');
    const QSet<QString> own = OwnNames(code);
    for (const QString &name : Identifiers(code)) {
        if (!Keywords().contains(name) && !own.contains(name)) {
            EXPECT_TRUE(RequestFunctionNames().contains(name)) << name.toStdString();
        }
    }
}
