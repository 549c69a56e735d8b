// The names the program's requests call, and the look for them in a folder.
#include "core/RequestGuard.h"

#include "core/kelmorastrings.h"

#include <QFileInfo>

const QStringList &RequestFunctionNames()
{
    static const QStringList names = {
        // the callbacks and the other scripts of the scripts folder
        QStringLiteral("Kelmora_CellView"), QStringLiteral("Kelmora_ChView"), QStringLiteral("Kelmora_DataView"),
        QStringLiteral("Kelmora_GetVars"), QStringLiteral("Kelmora_LoadVars"), QStringLiteral("Kelmora_PathList"),
        QStringLiteral("Kelmora_PckList"), QStringLiteral("Kelmora_SaveVars"), QStringLiteral("Kelmora_StView"),
        QStringLiteral("Kelmora_bp"), QStringLiteral("Kelmora_classof"),
        QStringLiteral("Kelmora_cest"), QStringLiteral("Kelmora_describe"), QStringLiteral("Kelmora_gov"),
        QStringLiteral("Kelmora_gpd"), QStringLiteral("Kelmora_ipup"), QStringLiteral("Kelmora_numformat"),
        QStringLiteral("Kelmora_numtexts"), QStringLiteral("Kelmora_ocnf"), QStringLiteral("Kelmora_pkgend"),
        QStringLiteral("Kelmora_pkguninstall"),
        QStringLiteral("Kelmora_replyfile"), QStringLiteral("Kelmora_send"), QStringLiteral("Kelmora_viewargs"),
        QStringLiteral("Kelmora_viewfile"), QStringLiteral("Kelmora_which"), QStringLiteral("Kelmora_writelines"),
        QStringLiteral("clc"),
        QStringLiteral("history"), QStringLiteral("kelmoraserver"),
        // what those call
        QStringLiteral("OCTAVE_VERSION"), QStringLiteral("__octave_config_info__"), QStringLiteral("abs"),
        QStringLiteral("addpath"), QStringLiteral("all"), QStringLiteral("any"), QStringLiteral("builtin"),
        QStringLiteral("canonicalize_file_name"), QStringLiteral("cast"), QStringLiteral("cell"),
        QStringLiteral("cellfun"), QStringLiteral("cellstr"), QStringLiteral("class"), QStringLiteral("columns"),
        QStringLiteral("complex"), QStringLiteral("computer"), QStringLiteral("delete"), QStringLiteral("diff"),
        QStringLiteral("dir"), QStringLiteral("disp"), QStringLiteral("double"), QStringLiteral("error"),
        QStringLiteral("exist"), QStringLiteral("false"), QStringLiteral("fclose"), QStringLiteral("fgetl"),
        QStringLiteral("fieldnames"),
        QStringLiteral("fileparts"), QStringLiteral("find"), QStringLiteral("fix"), QStringLiteral("flintmax"),
        QStringLiteral("fopen"), QStringLiteral("fprintf"), QStringLiteral("fscanf"), QStringLiteral("full"),
        QStringLiteral("fullfile"),
        QStringLiteral("fwrite"), QStringLiteral("ind2sub"), QStringLiteral("iscell"), QStringLiteral("iscellstr"),
        QStringLiteral("ischar"), QStringLiteral("iscomplex"), QStringLiteral("isempty"), QStringLiteral("isfield"),
        QStringLiteral("isfolder"), QStringLiteral("isinteger"), QStringLiteral("islogical"),
        QStringLiteral("isnumeric"), QStringLiteral("isscalar"), QStringLiteral("issparse"),
        QStringLiteral("isstruct"), QStringLiteral("logical"), QStringLiteral("mat2str"), QStringLiteral("max"),
        QStringLiteral("nargin"), QStringLiteral("nargout"), QStringLiteral("ndgrid"), QStringLiteral("ndims"),
        QStringLiteral("num2cell"), QStringLiteral("num2str"), QStringLiteral("numel"), QStringLiteral("ostrsplit"),
        QStringLiteral("path"), QStringLiteral("pathsep"), QStringLiteral("pkg"), QStringLiteral("printf"),
        QStringLiteral("prod"), QStringLiteral("pwd"), QStringLiteral("rats"), QStringLiteral("real"),
        QStringLiteral("imag"), QStringLiteral("regexp"),
        QStringLiteral("regexprep"), QStringLiteral("rehash"), QStringLiteral("repmat"), QStringLiteral("reshape"),
        QStringLiteral("rename"), QStringLiteral("rows"),
        QStringLiteral("save_default_options"), QStringLiteral("sign"), QStringLiteral("size"), QStringLiteral("sparse"), QStringLiteral("sprintf"),
        QStringLiteral("strcmp"), QStringLiteral("strfind"), QStringLiteral("strjoin"), QStringLiteral("strrep"), QStringLiteral("strsplit"),
        QStringLiteral("strtrim"), QStringLiteral("struct"), QStringLiteral("system"), QStringLiteral("true"),
        QStringLiteral("warning"), QStringLiteral("which"), QStringLiteral("ceil"), QStringLiteral("evalin"),
        QStringLiteral("fixed_point_format"), QStringLiteral("floor"), QStringLiteral("is_function_handle"),
        QStringLiteral("isfinite"), QStringLiteral("isjava"), QStringLiteral("isobject"), QStringLiteral("isreal"),
        QStringLiteral("merge"), QStringLiteral("min"), QStringLiteral("save"), QStringLiteral("sqrt"),
        QStringLiteral("strcat"), QStringLiteral("struct2cell"), QStringLiteral("unique"),
        // the commands the program sends by itself around them
        QStringLiteral("PS1"), QStringLiteral("PS2"), QStringLiteral("cd"), QStringLiteral("clear"),
        QStringLiteral("dbstack"), QStringLiteral("dbstatus"), QStringLiteral("dbstop"), QStringLiteral("load"),
        QStringLiteral("whos"),
    };
    return names;
}

namespace {

// What Octave loads as a function from a folder: scripts, compiled functions
// of every platform's naming, and protected scripts.
const QStringList &FunctionFileSuffixes()
{
    static const QStringList suffixes = {
        QStringLiteral(".m"),         QStringLiteral(".oct"),      QStringLiteral(".mex"),
        QStringLiteral(".mexa64"),    QStringLiteral(".mexw64"),   QStringLiteral(".mexw32"),
        QStringLiteral(".mexmaci64"), QStringLiteral(".mexmaca64"), QStringLiteral(".p"),
    };
    return suffixes;
}

// A class folder in the current folder adds methods to that class, found
// before the built-ins for arguments of the class: any of the built-in
// classes the requests pass around is refused whatever it holds.
const QStringList &ClassFolders()
{
    static const QStringList folders = {
        QStringLiteral("@double"), QStringLiteral("@single"),  QStringLiteral("@char"),
        QStringLiteral("@cell"),   QStringLiteral("@struct"),  QStringLiteral("@logical"),
        QStringLiteral("@int8"),   QStringLiteral("@int16"),   QStringLiteral("@int32"),
        QStringLiteral("@int64"),  QStringLiteral("@uint8"),   QStringLiteral("@uint16"),
        QStringLiteral("@uint32"), QStringLiteral("@uint64"),  QStringLiteral("@function_handle"),
    };
    return folders;
}

} // namespace

QStringList FilesShadowingRequests(const QString &folder)
{
    QStringList found;
    if (folder.isEmpty())
        return found;
    const QString base = folder.endsWith(u'/') ? folder : folder + u'/';
    // Asking for each name (not reading the folder) keeps the cost fixed, and
    // takes the system's own rule on the case of letters.
    for (const QString &name : RequestFunctionNames()) {
        for (const QString &suffix : FunctionFileSuffixes()) {
            if (QFileInfo::exists(base + name + suffix))
                found << name + suffix;
        }
    }
    for (const QString &classFolder : ClassFolders()) {
        if (QFileInfo::exists(base + classFolder))
            found << classFolder;
    }
    return found;
}

bool TRequestGuard::Allows(const QStringList &folders, QString *note, bool retell)
{
    for (const QString &folder : folders) {
        const QStringList files = FilesShadowingRequests(folder);
        if (files.isEmpty())
            continue;
        if ((retell || heldIn_ != folder) && note) {
            constexpr qsizetype named = 5;
            QString list = files.mid(0, named).join(QStringLiteral(", "));
            if (files.size() > named)
                list += QStringLiteral(", ...");
            *note = rsRequestsHeld.arg(folder, list);
        }
        heldIn_ = folder;
        return false;
    }
    heldIn_.clear();
    return true;
}
