// Word completion's names and filter.
#include "editor/TCompletionList.h"

#include "core/WorkspaceState.h"

#include <algorithm>

// Clearing the filter state makes the next Filter start from the new full list instead of results
// from the old names.
void TCompletionList::Fill(const QStringList &names)
{
    all_ = names;
    shown_.clear();
    shownFor_.clear();
    filtered_ = false;
}

const QStringList &TCompletionList::Filter(const QString &text)
{
    // Every name that begins with text also begins with the previous filter text whenever text
    // extends it, so the earlier result already holds all matches in list order. For example,
    // after Filter("is"), Filter("isn") scans only the names kept for "is". Filter("i") or
    // Filter("") goes back to all names.
    const QStringList &source = filtered_ && text.startsWith(shownFor_) ? shown_ : all_;
    // The result is built apart from shown_ because the loop may be reading shown_ itself.
    QStringList kept;
    kept.reserve(source.size());
    for (const QString &name : source) {
        if (name.startsWith(text, Qt::CaseSensitive))
            kept.append(name);
    }
    shown_ = std::move(kept);
    shownFor_ = text;
    filtered_ = true;
    // The returned reference stays valid until the next Filter or Fill replaces shown_.
    return shown_;
}

const QStringList &BuiltinCompletionNames()
{
    // A function-local static is built once, on the first call, and the language makes that first
    // initialisation thread-safe. Its order, not a sort, decides where built-in names appear in
    // the filtered list.
    static const QStringList names{
        "abs", "acos", "acosh", "add_input_event_hook", "addlistener", "addpath", "addproperty", "all",
        "allow_noninteger_range_as_index", "and", "any", "arg", "argnames", "argv", "asin", "asinh",
        "assignin", "atan", "atan2", "atanh", "atexit", "autoload", "available_graphics_toolkits",
        "beep_on_error", "bitand", "bitmax", "bitor", "bitshift", "bitxor", "builtin",
        "canonicalize_file_name", "cat", "cbrt", "cd", "ceil", "cell", "cell2struct", "cellstr", "char",
        "class", "clear", "columns", "command_line_path", "completion_append_char", "completion_matches",
        "complex", "confirm_recursive_rmdir", "conj", "cos", "cosh", "cputime", "crash_dumps_octave_core",
        "ctranspose", "cumprod", "cumsum", "dbclear", "dbcont", "dbdown", "dbquit", "dbstack", "dbstatus",
        "dbstep", "dbstop", "dbtype", "dbup", "dbwhere", "debug_on_error", "debug_on_interrupt",
        "debug_on_warning", "default_save_options", "dellistener", "diag", "diary", "diff", "disp",
        "do_braindead_shortcircuit_evaluation", "do_string_escapes", "doc_cache_file", "double", "drawnow",
        "dup2", "e", "echo", "echo_executing_commands", "edit_history", "EDITOR", "eps", "eq", "erf", "erfc",
        "erfcx", "erfinv", "errno", "errno_list", "error", "eval", "evalin", "exec", "EXEC_PATH", "exist",
        "exp", "expm1", "eye", "fclear", "fclose", "fcntl", "fdisp", "feof", "ferror", "feval", "fflush",
        "fgetl", "fgets", "fieldnames", "file_in_loadpath", "file_in_path", "filemarker", "filesep",
        "find_dir_in_path", "fix", "fixed_point_format", "floor", "fnmatch", "fopen", "fork", "format",
        "formula", "fprintf", "fputs", "fread", "freport", "frewind", "fscanf", "fseek", "fskipl", "ftell",
        "full", "func2str", "functions", "fwrite", "gamma", "ge", "genpath", "get", "get_help_text",
        "get_help_text_from_file", "getegid", "getenv", "geteuid", "getgid", "gethostname", "getpgrp",
        "getpid", "getppid", "getuid", "glob", "gt", "history_control", "history_file", "history_size",
        "history_timestamp_format_string", "horzcat", "hypot", "I", "ignore_function_time_stamp", "imag",
        "IMAGE_PATH", "Inf", "inferiorto", "info_file", "info_program", "inline", "input", "int16", "int32",
        "int64", "int8", "intmax", "intmin", "ipermute", "is_absolute_filename", "is_dq_string",
        "is_function_handle", "is_rooted_relative_filename", "is_sq_string", "isalnum", "isalpha", "isargout",
        "isascii", "iscell", "iscellstr", "ischar", "iscntrl", "iscomplex", "isdebugmode", "isdigit",
        "isempty", "isfield", "isfinite", "isfloat", "isglobal", "isgraph", "ishandle", "isieee", "isindex",
        "isinf", "isinteger", "iskeyword", "islogical", "islower", "ismatrix", "ismethod", "isna", "isnan",
        "isnull", "isnumeric", "isobject", "isprint", "ispunct", "isreal", "issorted", "isspace", "issparse",
        "isstruct", "isupper", "isvarname", "isxdigit", "kbhit", "keyboard", "kill", "lasterr", "lasterror",
        "lastwarn", "ldivide", "le", "length", "lgamma", "link", "linspace", "list_in_columns", "load",
        "loaded_graphics_toolkits", "log", "log10", "log1p", "log2", "lt", "make_absolute_filename",
        "max_recursion_depth", "merge", "methods", "mfilename", "minus", "mislocked", "missing_function_hook",
        "mkdir", "mkfifo", "mkstemp", "mldivide", "mlock", "mod", "more", "mpower", "mrdivide", "mtimes",
        "munlock", "NA", "NaN", "nargin", "nargout", "native_float_format", "ndims", "ne", "nfields", "nnz",
        "norm", "not", "nth_element", "numel", "nzmax", "octave_config_info", "octave_core_file_limit",
        "octave_core_file_name", "octave_core_file_options", "OCTAVE_HOME", "OCTAVE_VERSION", "onCleanup",
        "ones", "optimize_subsasgn_calls", "or", "output_max_field_width", "output_precision", "P_tmpdir",
        "page_output_immediately", "page_screen_output", "PAGER", "PAGER_FLAGS", "path", "pathsep", "pause",
        "pclose", "permute", "pi", "pipe", "plus", "popen", "popen2", "power", "print_empty_dimensions",
        "print_struct_array_contents", "printf", "prod", "Profiling", "program_invocation_name",
        "program_name", "PS1", "PS2", "PS4", "putenv", "puts", "pwd", "quit", "rats", "rdivide",
        "re_read_readline_init_file", "read_readline_init_file", "readdir", "readlink", "real", "realmax",
        "realmin", "rectangle_lw", "rectangle_sw", "register_graphics_toolkit", "rehash", "rem",
        "remove_input_event_hook", "rename", "repelems", "reset", "reshape", "resize", "rethrow", "rmdir",
        "rmfield", "rmpath", "round", "roundb", "rows", "run_history", "S_ISBLK", "S_ISCHR", "S_ISDIR",
        "S_ISFIFO", "S_ISLNK", "S_ISREG", "S_ISSOCK", "save", "save_precision", "saving_history", "scanf",
        "SEEK_SET", "set", "SIG", "sighup_dumps_octave_core", "sign", "sigterm_dumps_octave_core",
        "silent_functions", "sin", "single", "sinh", "size", "size_equal", "sizemax", "sizeof", "sleep",
        "sort", "source", "spalloc", "sparse", "sparse_auto_mutate", "split_long_rows", "sprintf", "sqrt",
        "squeeze", "sscanf", "stat", "stderr", "stdin", "stdout", "str2func", "strcmp", "strcmpi",
        "string_fill_char", "strncmp", "strncmpi", "struct", "struct_levels_to_print", "struct2cell",
        "Structures", "strvcat", "subsasgn", "subsref", "sum", "sumsq", "superiorto",
        "suppress_verbose_help_message", "symlink", "system", "tan", "tanh", "terminal_size", "Tests", "tic",
        "tilde_expand", "times", "tmpfile", "tmpnam", "toascii", "tolower", "toupper", "transpose",
        "triangle_lw", "triangle_sw", "typeinfo", "uint16", "uint32", "uint64", "uint8", "umask", "uminus",
        "uname", "undo_string_escapes", "unlink", "uplus", "usage", "usleep", "vec", "vectorize", "vertcat",
        "waitfor", "waitpid", "warning", "warranty", "WCONTINUE", "WCOREDUMP", "WEXITSTATUS", "who", "whos",
        "whos_line_format", "WIFCONTINUED", "WIFEXITED", "WIFSIGNALED", "WIFSTOPPED", "WNOHANG", "WSTOPSIG",
        "WTERMSIG", "WUNTRACED", "yes_or_no", "zeros"
    };
    return names;
}

QStringList CompletionSources()
{
    QStringList names;
    // Nothing is de-duplicated here. A variable that shares a built-in's name is offered twice,
    // once among the variables, which come first, and once among the built-ins.
    names.reserve(WorkspaceVariables.size() + CompletionNames.size() + BuiltinCompletionNames().size());
    // The global is iterated as const, so a Qt container shared elsewhere is not detached and
    // copied by the loop.
    for (const TVariable &variable : std::as_const(WorkspaceVariables))
        names.append(variable.name);
    names += CompletionNames;
    names += BuiltinCompletionNames();
    return names;
}

QString WordAtCaret(const QString &line, int index)
{
    // isLetterOrNumber accepts non-ASCII letters and digits, and a run may begin with a digit.
    const auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    // An index past the line is taken as its end and a negative one as 0. For "x = abc_1+2", index
    // 6 (at "c") walks back to 4 and forward to 9, giving "abc_1". Index 9, just after "1", gives
    // the same word because the run ends there.
    int start = std::clamp(index, 0, static_cast<int>(line.size()));
    int end = start;
    while (start > 0 && isWordChar(line.at(start - 1)))
        --start;
    while (end < line.size() && isWordChar(line.at(end)))
        ++end;
    return line.mid(start, end - start);
}

QString CompletionTail(const QString &typed, const QString &chosen)
{
    // With typed "dis" and chosen "disp" the tail is "p". With typed "Dis" the comparison is
    // case-sensitive, so the whole "disp" is inserted after the typed word.
    return chosen.startsWith(typed) ? chosen.mid(typed.size()) : chosen;
}
