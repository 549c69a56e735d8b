// The string table and the command catalogue.
#include "core/CommandCatalogue.h"

#include <QHash>

namespace {

// Built once, on the first call, as a function-local static, and handed out by reference, so every
// caller reads the same table. The numbers are not contiguous, and some texts sit under more than
// one number (10 and 47, 60 and 135, 155 and 156); each number is looked up on its own.
const QHash<int, QString> &StringTable()
{
    static const QHash<int, QString> table = {
        // interpreter start
        {104, QStringLiteral(" -i --braindead")},
        {105, QStringLiteral("--no-init-file")},
        {106, QStringLiteral(" -q")},
        {111, QStringLiteral("clc")},
        // Octave command fragments
        {10, QStringLiteral("disp('")},
        {11, QStringLiteral("');")},
        {47, QStringLiteral("disp('")},
        {55, QStringLiteral("');")},
        {56, QStringLiteral("disp('');")},
        {73, QStringLiteral("format ")},
        {82, QStringLiteral("cd('")},
        {83, QStringLiteral("');")},
        {85, QStringLiteral("',")},
        {86, QStringLiteral("'")},
        {114, QStringLiteral("disp(\"")},
        {117, QStringLiteral("addpath('")},
        {212, QStringLiteral(");")},
        {234, QStringLiteral("rat")},
        {214, QStringLiteral("clear all;")},
        {230, QStringLiteral(",'")},
        {231, QStringLiteral("','d');")},
        {244, QStringLiteral("')")},
        // packages
        {48, QStringLiteral(",'-nodeps'")},
        {49, QStringLiteral(",'-global'")},
        {50, QStringLiteral(",'-local'")},
        {51, QStringLiteral(",'-auto'")},
        {52, QStringLiteral(",'-noauto'")},
        {53, QStringLiteral(",'-verbose'")},
        {54, QStringLiteral("lstpck.lst")},
        {238, QStringLiteral("pkg('unload','")},
        {239, QStringLiteral("pkg('load','")},
        // load and save options
        {60, QStringLiteral("-mat7-binary")},
        {61, QStringLiteral("-mat-binary")},
        {87, QStringLiteral("-mat4-binary")},
        {88, QStringLiteral("-hdf5")},
        {89, QStringLiteral("-float-hdf5")},
        {90, QStringLiteral("-ascii")},
        {91, QStringLiteral("-binary")},
        {92, QStringLiteral("-float-binary")},
        {93, QStringLiteral("-zip")},
        {135, QStringLiteral("-mat7-binary")},
        {227, QStringLiteral("-fhdf5")},
        {228, QStringLiteral("-fbin")},
        {229, QStringLiteral("-bin")},
        // file extensions and kinds
        {77, QStringLiteral(".html")},
        {78, QStringLiteral(".txt")},
        {84, QStringLiteral(".m")},
        {126, QStringLiteral("mat")},
        {127, QStringLiteral("hdf5")},
        {128, QStringLiteral("fhdf5")},
        {129, QStringLiteral("txt")},
        {130, QStringLiteral("bin")},
        {131, QStringLiteral("fbin")},
        {132, QStringLiteral("zip")},
        {134, QStringLiteral(".mat")},
        {223, QStringLiteral(".hdf5")},
        {224, QStringLiteral(".fhdf5")},
        {225, QStringLiteral(".fbin")},
        {226, QStringLiteral(".bin")},
        {274, QStringLiteral("exe")},
        // names
        {94, QStringLiteral("up")},
        {95, QStringLiteral("down")},
        {103, QStringLiteral("CommandWindow")},
        {273, QStringLiteral("HistoryWindow")},
        {133, QStringLiteral("VariableSnapshot")},
        {150, QStringLiteral("My Worksheet")},
        {149, QStringLiteral("octave")},
        {246, QStringLiteral("kelmora")},
        {262, QStringLiteral("helpbtn")},
        {263, QStringLiteral("okbtn")},
        {264, QStringLiteral("cancelbtn")},
        // variable viewer and variable commands
        {151, QStringLiteral(";save('-mat7-binary','")},
        {152, QStringLiteral("');clear('")},
        {153, QStringLiteral("');disp('")},
        {154, QStringLiteral("','")},
        {155, QStringLiteral("Kelmora_DataView(")},
        {156, QStringLiteral("Kelmora_DataView(")},
        {157, QStringLiteral("Kelmora_ChView(")},
        {158, QStringLiteral("Kelmora_CellView(")},
        {159, QStringLiteral("Kelmora_StView(")},
        {160, QStringLiteral("','d');")},
        {161, QStringLiteral("=load('-ascii','")},
        {162, QStringLiteral("___kelmora_tmpvar_%d%d%d")},
        {163, QStringLiteral("(%d+rows(%s)-1,%d+columns(%s)-1)=%s(end);")},
        {164, QStringLiteral("%s(%d:%d+rows(%s)-1,%d:%d+columns(%s)-1)=%s;clear %s;delete('%s');")},
        {165, QStringLiteral("%s=%s(:,%d);")},
        {166, QStringLiteral("%s=%s(%d,:);")},
        {167, QStringLiteral("%s(:,%d)=%s(:,%d);")},
        {168, QStringLiteral("%s(%d,:)=%s(%d,:);")},
        {169, QStringLiteral("%s(:,%d)=%s;")},
        {170, QStringLiteral("clear %s;")},
        {171, QStringLiteral("%s(%d,:)=%s;")},
        {172, QStringLiteral("___Kelmoratmpvar_%d%d%d")},
        {173, QStringLiteral("SG_var_")},
        {233, QStringLiteral("1.4f")},
        {242, QStringLiteral("1.15f")},
        {243, QStringLiteral("%s(%d:%d,%d:%d)=zeros(%d,%d);")},
        {279, QStringLiteral("%s(:,%d:%d)=[];")},
        {303, QStringLiteral("%s(%d:%d,:)=[];")},
        {235, QStringLiteral(" (sparse)")},
        // plots
        {215, QStringLiteral("plot(")},
        {216, QStringLiteral("stairs(1:length(")},
        {217, QStringLiteral("bar(")},
        {218, QStringLiteral("stem(")},
        {219, QStringLiteral("area(")},
        {220, QStringLiteral("pie(")},
        {221, QStringLiteral("hist(")},
        // script editor
        {57, QStringLiteral("function ")},
        {58, QStringLiteral("function")},
        {59, QStringLiteral("%d : %s ")},
        {277, QStringLiteral("%d : %d")},
        // character sets
        {247, QStringLiteral("abcdefghijklmnoprstuvwyz")},
        {294, QStringLiteral("0123456789_QWERTYUIOPASDFGHJKLZXCVBNM")},
    };
    return table;
}

// Built and shared the same way as the string table. The "%s" and "%d" places of these templates
// are filled by FormatStr, and the arguments go in as they are. For example, entry 3 with
// "/home/u/lib" gives "addpath('/home/u/lib');", so any quoting an argument needs for Octave must
// be done before it is passed.
const QHash<int, QString> &Catalogue()
{
    static const QHash<int, QString> table = {
        // dbstatus asked in the callback folder would drop the breakpoints
        // of the functions of the user's folder.
        {0, QStringLiteral("  Kelmora_GetVars(whos,Kelmora_userbreakpoints,dbstack);")},
        {2, QStringLiteral("Kelmora_PathList;")},
        {3, QStringLiteral("addpath('%s');")},
        {4, QStringLiteral("rmpath('%s');")},
        {6, QStringLiteral("Kelmora_pkgend('');")},
        {7, QStringLiteral("pkg('uninstall','%s');")},
        {8, QStringLiteral("Kelmora_pkgend('un');")},
        {9, QStringLiteral("Kelmora_PckList;")},
        {10, QStringLiteral("Kelmora_ipup('%s');")},
        {12, QStringLiteral("clear(%s);")},
        {13, QStringLiteral("save('%s','%s',%s);disp('%s'),disp('%s');")},
        {14, QStringLiteral("save('%s','%s.mat',%s);disp('%s'),disp('%s.mat');")},
        {18, QStringLiteral("  Kelmora_gov;")},
        {19, QStringLiteral("  Kelmora_ocnf;")},
        // Octave 7 takes the breakpoint line of dbstop and dbclear only as text.
        {20, QStringLiteral("Kelmora_bp('%s','%s','%s',true);")},
        {21, QStringLiteral("Kelmora_bp('%s','%s','%s',false);")},
        {22, QStringLiteral("dbstep;")},
        {23, QStringLiteral("dbquit;")},
        {24, QStringLiteral("dbcont;")},
        {26, QStringLiteral("tmp_var_name%d")},
        {27, QStringLiteral("=load('-ascii','%s');")},
        {29, QStringLiteral("load('%s'")},
        {30, QStringLiteral("load('%s','%s'")},
        {36, QStringLiteral("Kelmora_cest;")},
        {37, QStringLiteral("PS1('%s');PS2('%s');")},
        {39, QStringLiteral("pkg('install'")},
        {40, QStringLiteral("Kelmora_gpd;")},
        {41, QStringLiteral("Kelmora_DataView")},
        {42, QStringLiteral("Kelmora_ChView")},
        {43, QStringLiteral("Kelmora_StView")},
        {44, QStringLiteral("Kelmora_CellView")},
        {45, QStringLiteral("Kelmora_LoadVars")},
    };
    return table;
}

} // namespace

// QHash::value returns a default-constructed QString for a key it lacks, so an unknown number
// gives an empty text and never fails.
QString GetStr(int n)
{
    return StringTable().value(n);
}

// As with GetStr, a number without an entry gives an empty template rather than an error.
QString GetCommandTemplate(int n)
{
    return Catalogue().value(n);
}

// The list starts with every catalogue template and keeps QHash's unspecified order, not the order
// of the numbers.
QStringList RequestCodeTexts()
{
    QStringList texts = Catalogue().values();
    // Code has brackets, statement ends or quotes; a command word ends with
    // the blank before its argument.
    for (const QString &text : StringTable()) {
        // One of four signs is enough. "disp('" passes by its bracket and "format " by its
        // trailing blank, while "-hdf5" and "lstpck.lst" pass none and are left out. A text kept
        // under two numbers, such as "disp('", is added twice.
        if (text.contains(u'(') || text.contains(u';') || text.contains(u'\'') || text.endsWith(u' '))
            texts << text;
    }
    return texts;
}

// Walks the template one character at a time and copies it to result, treating a '%' specially
// only when another character follows it. Trace: "%s(%d,:)=%s;" with {"A","3","B"} gives
// "A(3,:)=B;". With only {"A","3"}, the last "%s" stays as it is. Any other letter, as in "%f", is
// copied unchanged, and arguments beyond the last place are ignored.
QString FormatStr(const QString &templ, std::initializer_list<QString> args)
{
    QString result;
    // This is only a capacity hint; a longer result grows as needed.
    result.reserve(templ.size() + 32);
    // Each argument is taken once, in order, by the next place that can use it.
    auto next = args.begin();
    for (qsizetype i = 0; i < templ.size(); ++i) {
        const QChar c = templ.at(i);
        // The bound check keeps a '%' at the very end from reading past the template; that '%' is
        // copied as a plain character.
        if (c == u'%' && i + 1 < templ.size()) {
            const QChar kind = templ.at(i + 1);
            // "%%" gives one '%', and ++i skips the second one so that it cannot open a place.
            if (kind == u'%') {
                result += u'%';
                ++i;
                continue;
            }
            // "%d" and "%s" are treated alike: both take a ready-made string, so numbers must be
            // turned into text before the call. Once the arguments run out, the '%' falls through
            // and is copied, and the letter after it is copied on the next turn.
            if ((kind == u's' || kind == u'd') && next != args.end()) {
                result += *next++;
                ++i;
                continue;
            }
        }
        result += c;
    }
    return result;
}

// These fixed-count wrappers only build the initializer list. A template with more places than
// arguments keeps the extra places as text.
QString FormatStr1(const QString &templ, const QString &a)
{
    return FormatStr(templ, {a});
}

QString FormatStr2(const QString &templ, const QString &a, const QString &b)
{
    return FormatStr(templ, {a, b});
}

QString FormatStr3(const QString &templ, const QString &a, const QString &b, const QString &c)
{
    return FormatStr(templ, {a, b, c});
}

QString FormatStr5(const QString &templ, const QString &a, const QString &b, const QString &c,
                   const QString &d, const QString &e)
{
    return FormatStr(templ, {a, b, c, d, e});
}
