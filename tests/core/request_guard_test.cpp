// The step each request takes out of the user's folder: which files of a
// folder would stand in for it, the note given once per stay, and the names
// it looks up in the user's folder against its own Octave code.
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
            else {
                QDir().mkpath(QFileInfo(folder + u'/' + entry).path());
                WriteFile(folder, entry, "disp(1)\n");
            }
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
        {"builtin.m", true},          {"builtin.oct", true},        {"builtin.mex", true},
        {"builtin.mexa64", true},     {"builtin.p", true},          {"@builtin/", true},
        {"@char/builtin.m", true},    {"@char/builtin.oct", true},
        // The entry bears a name of the connection's own; the rest is called
        // from the callback folder.
        {"@Kelmora_enter/", false},   {"@Kelmora_whichok/", false},
        {"Kelmora_enter.m", false},   {"Kelmora_whichok.mexa64", false},
        // The functions the requests call once they have left the folder.
        {"Kelmora_GetVars.m", false}, {"numel.m", false},           {"ispc.m", false},
        {"cd.m", false},              {"pwd.m", false},             {"exist.m", false},
        {"@double/", false},          {"@char/", false},            {"@cell/builtin.m", false},
        {"my_script.m", false},       {"notes.txt", false},         {"builtin.txt", false},
        {"builtin.m~", false},        {"private/", false},          {"builtinx.m", false},
    };
    for (const FolderCase &c : cases) {
        const QString folder = Folder({QString::fromLatin1(c.entry), QStringLiteral("data.mat")});
        const QStringList found = FilesShadowingRequests(folder);
        EXPECT_EQ(!found.isEmpty(), c.shadows) << c.entry;
        if (c.shadows) {
            EXPECT_EQ(found, QStringList{QString::fromLatin1(c.entry).remove(QRegularExpression(QStringLiteral("/$")))})
                << c.entry;
        }
    }
    EXPECT_TRUE(FilesShadowingRequests(Folder({})).isEmpty());
    EXPECT_TRUE(FilesShadowingRequests(QString()).isEmpty());
    EXPECT_TRUE(FilesShadowingRequests(dir.path() + "/missing").isEmpty());
}

TEST_F(RequestGuardTest, HoldsRequestsAndTellsWhyOncePerStayInAFolder)
{
    const QString planted = Folder({QStringLiteral("builtin.m"), QStringLiteral("@char/builtin.m")});
    const QString plain = Folder({QStringLiteral("analysis.m")});
    TRequestGuard guard;
    QString note;
    EXPECT_TRUE(guard.Allows({plain}, &note));
    EXPECT_TRUE(note.isEmpty());

    EXPECT_FALSE(guard.Allows({planted}, &note));
    EXPECT_TRUE(note.contains(planted)) << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("@char/builtin.m"))) << note.toStdString();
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

// The names a file defines for itself: variables it assigns or declares
// persistent, parameters, outputs, loop variables, caught errors and its own
// functions (which Octave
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
        QRegularExpression(QStringLiteral("\\bpersistent\\s+(\\w+)")),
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

// Whatever runs of a request before it has left the user's folder, and after
// it has changed back, is looked up in the user's folder: only the step's own
// names (or syntax, or names the code defines itself) may stand there.
TEST(RequestStepNames, CoverEveryNameLookedUpInTheUsersFolder)
{
    SetRequestEntryName(NewRequestEntryName());
    const QString enter = RequestStepScript(QStringLiteral("/opt/scripts0/"), RequestEntryName());
    const QString left = QStringLiteral("away = 1;");
    const QString changeBack = QStringLiteral("current = '';");
    ASSERT_TRUE(enter.contains(left));
    ASSERT_TRUE(enter.contains(changeBack));
    const QString outside = enter.left(enter.indexOf(left)) + u'\n' + enter.mid(enter.indexOf(changeBack));
    const QSet<QString> own = OwnNames(enter);
    for (const QString &name : Identifiers(outside)) {
        if (!Keywords().contains(name) && !own.contains(name)) {
            EXPECT_TRUE(RequestStepNames().contains(name)) << name.toStdString();
        }
    }
    // At the prompt the request names the entry alone, in command syntax.
    const QString statement = RequestStatement(QStringLiteral("Kelmora_GetVars(whos,dbstatus,dbstack);"));
    EXPECT_EQ(statement, RequestEntryName() + QStringLiteral(" 'Kelmora_GetVars(whos,dbstatus,dbstack);';"));
}

// A request's code goes to the entry with each marked variable under a name
// of its own, and the marks as the words that tell the entry what to read,
// set and clear; quoted text is left as it is.
TEST(RequestStatement, PutsMarkedVariablesOutOfTheCodeIntoTheBindings)
{
    SetRequestEntryName(QStringLiteral("Kelmora_enter_t"));
    struct Case {
        QString Request;
        QString Statement;
    };
    const Case cases[] = {
        {QStringLiteral("Kelmora_DataView(") + WorkspaceName(QStringLiteral("rows"), TWorkspaceUse::Read)
             + QStringLiteral(",'d',1);"),
         QStringLiteral("Kelmora_enter_t 'Kelmora_DataView(Kelmora_v1,''d'',1);' 'r:Kelmora_v1:rows';")},
        {WorkspaceName(QStringLiteral("s.f{2}"), TWorkspaceUse::Change) + QStringLiteral("(1,:)=[];"),
         QStringLiteral("Kelmora_enter_t 'Kelmora_v1.f{2}(1,:)=[];' 'm:Kelmora_v1:s';")},
        {WorkspaceName(QStringLiteral("b"), TWorkspaceUse::Write) + u'='
             + WorkspaceName(QStringLiteral("a"), TWorkspaceUse::Read) + u';'
             + WorkspaceName(QStringLiteral("a"), TWorkspaceUse::Clear) + u';',
         QStringLiteral("Kelmora_enter_t 'Kelmora_v1=Kelmora_v2;;' 'w:Kelmora_v1:b r:Kelmora_v2:a c::a';")},
        {QStringLiteral("disp('`r:x`');"), QStringLiteral("Kelmora_enter_t 'disp(''`r:x`'');';")},
        {WorkspaceSpread() + QStringLiteral("load('f');"),
         QStringLiteral("Kelmora_enter_t 'Kelmora_l1=load(''f'');' 's:Kelmora_l1:';")},
        {RefreshRequest(), QStringLiteral("Kelmora_enter_t 'Kelmora_GetVars(Kelmora_l1,Kelmora_userbreakpoints,"
                                          "dbstack);' 'l:Kelmora_l1:';")},
        {WorkspaceClearAll() + u';' + PromptCalls(QStringLiteral("builtin")),
         QStringLiteral("Kelmora_enter_t ';;' 'a:: p::builtin';")},
        {WorkspaceClearVariables() + u';', QStringLiteral("Kelmora_enter_t ';' 'v::';")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RequestStatement(c.Request).toStdString(), c.Statement.toStdString());
    EXPECT_EQ(PlainRequest(RefreshRequest()), GetCommandTemplate(0));
}

// The diary as the user calls it runs in the user's folder: until it hands
// on (called by the request step, away from that folder) it looks up only
// builtin and its own subfunctions there.
TEST(RequestStepNames, TheDiaryLooksUpOnlyBuiltinInTheUsersFolder)
{
    const QString diary = ReadText(QStringLiteral(KELMORA_SOURCE_DIR "/octave/diary.m"));
    const QString main = diary.left(diary.indexOf(QStringLiteral("endfunction")));
    const QString handing = QStringLiteral("builtin ('islogical', varargin{1}))");
    ASSERT_TRUE(main.contains(handing));
    const qsizetype handed = main.indexOf(QStringLiteral("endif"), main.indexOf(handing));
    const QString user = main.left(main.indexOf(handing) + handing.size()) + u'\n' + main.mid(handed);
    const QSet<QString> own = OwnNames(diary);
    for (const QString &name : Identifiers(user)) {
        if (!Keywords().contains(name) && !own.contains(name)) {
            EXPECT_TRUE(RequestStepNames().contains(name)) << name.toStdString();
        }
    }
}

// PS1 for a prompt holds the connection's two marks, with one word, around
// it; a backslash that ends the prompt would escape the end mark's first
// character, so an odd run of them gets one more (Octave shows both runs
// alike).
TEST(MarkedPrompt, PutsTheMarksAroundThePrompt)
{
    SetMainPromptMark(NewMainPromptMark());
    const QString start = MainPromptMark();
    const QString end = MainPromptEndMark();
    EXPECT_EQ(end, QString(start).replace(QStringLiteral("]kelmora-prompt;"), QStringLiteral("]kelmora-prompt-end;")));
    const std::pair<QString, QString> cases[] = {
        {">>", ">>"}, {"", ""}, {"a\\\\", "a\\\\"}, {"a\\", "a\\\\"}, {"\\", "\\\\"}, {"a\\\\\\", "a\\\\\\\\"},
        {"\\#> ", "\\#> "},
    };
    for (const auto &[prompt, written] : cases)
        EXPECT_EQ(MarkedPrompt(prompt), OctalEscaped(start) + written + OctalEscaped(end)) << prompt.toStdString();
}
