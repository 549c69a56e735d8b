// Viewer edit commands.
#include "workspace/ViewerEdits.h"

#include "core/RequestGuard.h"
#include "core/CommandCatalogue.h"
#include "core/OctaveQuoting.h"
#include "core/kelmorastrings.h"
#include "workspace/ViewerRequests.h"

#include <QVariant>

namespace {

// Only float and integer pages count as number pages, and only they take cut, paste and row or
// column moves.
bool NumberPage(const TViewerTarget &target)
{
    return target.Kind == vkFloat || target.Kind == vkInteger;
}

// The viewer's variable, read and set again by the edit.
QString Changed(const TViewerTarget &target)
{
    return WorkspaceName(target.Name, TWorkspaceUse::Change);
}

// No commands and a message, which the caller shows instead of sending anything.
TViewerEdit Refused(const QString &why)
{
    return {{}, why};
}

QString Fill(int entry, std::initializer_list<QVariant> values)
{
    // Each value goes into the next %s or %d after the previous one, so a
    // percent sign inside a value (a file name) is never taken for a slot.
    QString text = GetStr(entry);
    qsizetype from = 0;
    for (const QVariant &value : values) {
        const qsizetype at = text.indexOf(u'%', from);
        if (at < 0)
            break;
        const QString inserted = value.toString();
        // The two characters of the slot (the percent and its letter) are overwritten. With
        // "a%sb%d" and the values "x%d" and 5, the first pass gives "ax%db%d" and sets from to 4,
        // so the second pass finds the percent at 5 and gives "ax%db5". Values beyond the slots
        // are dropped, and slots beyond the values stay in the text.
        text.replace(at, 2, inserted);
        from = at + inserted.size();
    }
    return text;
}

} // namespace

// The catalogue entry's slots take the minute, second and millisecond, in that order.
QString ViewerTempName(int entry, QTime time)
{
    return Fill(entry, {time.minute(), time.second(), time.msec()});
}

// List pages are refused with a message, while non-number pages and names that IsViewerName
// rejects give nothing. Entry 243 takes the name, the four bounds and then the height and width:
// Top 2, Bottom 4, Left 1 and Right 3 give 3 and 3. The first line wraps the zeroing of the shown
// name in texts 10 and 244; the second zeroes the workspace name.
TViewerEdit CutCommands(const TViewerTarget &target, const TViewerSelection &s)
{
    if (target.ListMode)
        return Refused(rsViewerListNotEditable);
    if (!NumberPage(target) || !IsViewerName(target.Name))
        return {};
    const auto zeroing = [&](const QString &name) {
        return Fill(243, {name, s.Top, s.Bottom, s.Left, s.Right, s.Bottom - s.Top + 1, s.Right - s.Left + 1});
    };
    return {{GetStr(10) + zeroing(target.Name) + GetStr(244), zeroing(Changed(target))}, {}};
}

// List pages and non-number pages are refused with a message. A file name that OctaveQuote cannot
// quote, or a bad variable or temporary name, gives nothing without a message. The single command
// is built from entries 161, 11, 163 and 164 and places the file's numbers at the selection's top
// and left.
TViewerEdit PasteCommands(const TViewerTarget &target, const TViewerSelection &s, const QString &file,
                          const QString &tempName)
{
    if (target.ListMode)
        return Refused(rsViewerListNotEditable);
    if (!NumberPage(target))
        return Refused(rscannotpaste);
    const std::optional<QString> quoted = OctaveQuote(file);
    if (!quoted || !IsViewerName(target.Name) || !IsOctaveIdentifier(tempName))
        return {};
    const QString v = Changed(target);
    const QString &t = tempName;
    return {{t + GetStr(161) + *quoted + GetStr(11) + v + Fill(163, {s.Top, t, s.Left, t, t})
             + Fill(164, {v, s.Top, s.Top, t, s.Left, s.Left, t, t, t, *quoted})},
            {}};
}

// Header picks count only when they cover every data column (rows) or every data row (columns). A
// cell selection counts when it has more than one cell and covers the full width or height. In a
// grid 3 columns wide, cells from Left 1 to Right 3 on row 2 delete row 2. A single cell in a 1 by
// 1 grid gives nothing.
TViewerEdit DeleteCommands(const TViewerTarget &target, const TViewerSelection &s, TViewerPick pick)
{
    if (!IsViewerName(target.Name))
        return {};
    const bool cellsSpanLines = pick == TViewerPick::Cells && (s.Left != s.Right || s.Top != s.Bottom);
    const bool wholeRows =
        s.Left == 1 && s.Right == target.Cols && (pick == TViewerPick::Rows || cellsSpanLines);
    const bool wholeColumns =
        s.Top == 1 && s.Bottom == target.Rows && (pick == TViewerPick::Columns || cellsSpanLines);
    if (!wholeRows && !wholeColumns)
        return {};
    // Only selections that would delete lines reach this refusal, so a list page shows it only
    // then.
    if (target.ListMode)
        return Refused(rsViewerListNotEditable);
    if (target.Kind == vkStruct) {
        // The grid's rows are fields and its columns the elements, numbered
        // as Octave counts the elements of any shape.
        if (!wholeColumns)
            return Refused(rsViewerStructRowsNotEditable);
        // The columns are taken as linear element indices: columns 2 to 3 give "name(2:3)=[];".
        return {{QStringLiteral("%1(%2:%3)=[];").arg(Changed(target)).arg(s.Left).arg(s.Right)}, {}};
    }
    // A selection covering the whole grid is both whole rows and whole columns; rows win in that
    // case.
    if (wholeRows)
        return {{Fill(303, {Changed(target), s.Top, s.Bottom})}, {}};
    return {{Fill(279, {Changed(target), s.Left, s.Right})}, {}};
}

bool ViewerPageMovable(const TViewerTarget &target)
{
    return NumberPage(target) && !target.ListMode;
}

// Gives nothing when the page cannot be moved, a name fails its check, or source equals
// destination. The source line is copied into the temporary name, the destination into the source,
// and the temporary into the destination, then entry 170 is applied to the temporary name. Columns
// use entries 165, 167 and 169; rows use 166, 168 and 171.
TViewerEdit SwapCommands(const TViewerTarget &target, bool column, int source, int destination,
                         const QString &tempName)
{
    if (!ViewerPageMovable(target) || !IsViewerName(target.Name) || !IsOctaveIdentifier(tempName)
        || source == destination)
        return {};
    const QString v = Changed(target);
    const QString &t = tempName;
    if (column)
        return {{Fill(165, {t, v, source}) + Fill(167, {v, source, v, destination})
                 + Fill(169, {v, destination, t}) + Fill(170, {t})},
                {}};
    return {{Fill(166, {t, v, source}) + Fill(168, {v, source, v, destination}) + Fill(171, {v, destination, t})
             + Fill(170, {t})},
            {}};
}

// Shift extends the selection only when it already holds whole columns and the clicked index
// borders it. With columns 2 to 3 selected, a Shift-click on 4 gives 2 to 4, while a Shift-click
// on 6 gives column 6 alone. Rows follow the same rule. The results are written in the order Left,
// Top, Right, Bottom.
TViewerSelection HeaderClickSelection(const TViewerSelection &current, bool column, int index, bool shiftHeld,
                                      int rows, int cols)
{
    if (column) {
        const bool wholeColumns = current.Top == 1 && current.Bottom == rows;
        if (shiftHeld && wholeColumns && (index == current.Left - 1 || index == current.Right + 1))
            return {qMin(index, current.Left), 1, qMax(index, current.Right), rows};
        return {index, 1, index, rows};
    }
    const bool wholeRows = current.Left == 1 && current.Right == cols;
    if (shiftHeld && wholeRows && (index == current.Top - 1 || index == current.Bottom + 1))
        return {1, qMin(index, current.Top), cols, qMax(index, current.Bottom)};
    return {1, index, cols, index};
}
