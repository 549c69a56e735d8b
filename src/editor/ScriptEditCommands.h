// The line commands of the script editors (indent, unindent, comment,
// uncomment) and the case change, on plain text: the text of the selected
// lines with the selection inside it, changed as one text. The script panel
// reads the text from an editor and writes the result back in one step.
#pragma once

#include <QString>

// The whole lines that a selection touches, from the start of its first line
// to the end of its last one (the line of the selection's end, also when the
// selection ends at that line's first column), without the final line end.
// Start and End are the selection's character offsets inside Text.
struct TLineSelection {
    QString Text;
    int Start = 0;
    int End = 0;
    bool operator==(const TLineSelection &) const = default;
};

// One blank in front of every line. The selection starts one character later
// and ends later by the number of line ends.
TLineSelection IndentLines(const TLineSelection &lines);
// The same with "%".
TLineSelection CommentLines(const TLineSelection &lines);
// One leading blank less on every line that has one. The selection keeps its
// start and ends earlier by the blanks removed after line ends.
TLineSelection UnindentLines(const TLineSelection &lines);
// Every "%" and "#" at the start of a line, blanks between them passed over,
// becomes a blank; the first other character ends the line's prefix.
TLineSelection UncommentLines(const TLineSelection &lines);
// Only the letters A-Z and a-z change case; every other character stays.
QString ChangeCase(const QString &text, bool lower);
