// The variable list's rows and pictures.
#include "workspace/VariableListRows.h"

#include "core/CommandCatalogue.h"
#include "core/kelmorastrings.h"

#include <QHash>

namespace {

// Appends catalogue text 235 to the class name when the record's sparse field is non-zero.
QString ClassText(const TVariable &variable)
{
    return variable.sparse != 0 ? variable.className + GetStr(235) : variable.className;
}

// A record counts as a function handle when its class name contains the given text. Local takes
// global 0 and global takes global 1, both only for records that are not function handles. Any
// other mode takes only function handles, so a record with another global value appears in neither
// of the first two views.
bool Shows(const TVariable &variable, int mode, const QString &function)
{
    const bool isFunction = variable.className.contains(function);
    switch (mode) {
    case vlLocal:
        return variable.global == 0 && !isFunction;
    case vlGlobal:
        return variable.global == 1 && !isFunction;
    default:
        return isFunction;
    }
}

} // namespace

// Catalogue text 58 is read once and used as the function-handle test for every record. The
// functions view fills scope, class and an empty fourth text; the other views fill size, byte
// count and class.
QList<TVariableRow> FillVariableRows(const QList<TVariable> &variables, int mode)
{
    const QString function = GetStr(58);
    QList<TVariableRow> rows;
    rows.reserve(variables.size());
    for (const TVariable &variable : variables) {
        if (!Shows(variable, mode, function))
            continue;
        TVariableRow row;
        if (mode == vlFunctions)
            row.Texts = {variable.name, variable.global == 1 ? rsVarGlobal : rsVarLocal, ClassText(variable),
                         QString()};
        else
            row.Texts = {variable.name, variable.size, QString::number(variable.bytes), ClassText(variable)};
        // The picture is keyed on the fourth text. In the functions view that text is empty, so
        // VariableImageIndex("") finds no entry, contains no "sparse" and gives viOther for every
        // row.
        row.Image = VariableImageIndex(row.Texts.at(3).trimmed());
        rows.append(std::move(row));
    }
    return rows;
}

// An exact lookup of the class text. A text not in the table but containing "sparse" gets
// viSparse; anything else, for example "function_handle", gets viOther.
int VariableImageIndex(const QString &classText)
{
    static const QHash<QString, int> images{
        {QStringLiteral("double"), viFloat},   {QStringLiteral("single"), viFloat},
        {QStringLiteral("int8"), viInteger},   {QStringLiteral("int16"), viInteger},
        {QStringLiteral("int32"), viInteger},  {QStringLiteral("int64"), viInteger},
        {QStringLiteral("uint8"), viInteger},  {QStringLiteral("uint16"), viInteger},
        {QStringLiteral("uint32"), viInteger}, {QStringLiteral("uint64"), viInteger},
        {QStringLiteral("integer"), viInteger}, {QStringLiteral("int"), viInteger},
        {QStringLiteral("logical"), viLogical}, {QStringLiteral("char"), viChar},
        {QStringLiteral("struct"), viStruct},  {QStringLiteral("cell"), viCell},
    };
    const auto found = images.constFind(classText);
    if (found != images.cend())
        return *found;
    return classText.contains(QStringLiteral("sparse")) ? viSparse : viOther;
}

// In the functions view only three captions are replaced. value(3) gives an empty string when
// previous has fewer than four entries.
QStringList VariableColumnCaptions(int mode, const QStringList &previous)
{
    if (mode == vlFunctions)
        return {rsname, rsbytes, rsclass, previous.value(3)};
    return {rsname, rssize, rsbytes, rsclass};
}
