## Kelmora_GetVars (W, B, S): Kelmora's workspace refresh, called through
## the request step with the step's listing (whos) of the user's variables,
## Kelmora_userbreakpoints and dbstack.  Writes the workspace dump (the
## variables W, the breakpoints B grouped by file, the stack S top frame
## first, without the step's own frames), the completion names and a notice
## naming both into the callback folder, and hands the notice to Kelmora.
## W is false when the step could not list the variables: the dump then
## says so by a count of -1.  Ends, also after an error, by
## writing the connection's mark with which Kelmora's console knows the
## prompt that follows as the refresh's own (a terminal ignores it).
function Kelmora_GetVars (w, b, s)
  unwind_protect
    write_reply (w, b, s);
  unwind_protect_cleanup
    builtin ('fputs', 1, Kelmora_refreshmark ());
  end_unwind_protect
endfunction

function write_reply (w, b, s)
  dump = Kelmora_replyfile ('Kelmora_GetVars.dump');
  names = Kelmora_replyfile ('Kelmora_GetVars.names');
  notice = Kelmora_replyfile ('Kelmora_GetVars.notice');

  [bpfiles, bpgroups] = group_by_file (b);
  s = s(! (strncmp ({s.name}, 'Kelmora_enter_', 14) | strcmp ({s.name}, 'Kelmora_run')));
  folder = Kelmora_userfolder ();
  fid = Kelmora_fopenprivate (dump);
  if (fid < 0)
    return;
  endif
  unwind_protect
    fprintf (fid, '%d %d %d %d\n', variable_count (w), numel (bpfiles), numel (s), 0);
    fprintf (fid, '%s\n', one_line (folder));
    write_variables (fid, w);
    for k = 1:numel (bpfiles)
      group = bpgroups{k};
      fprintf (fid, '%d\n', numel (group));
      for g = group
        fprintf (fid, '%s\n%s\n%d\n', one_line (bpfiles{k}), one_line (g.name), g.line);
      endfor
    endfor
    for k = 1:numel (s)
      fprintf (fid, '%s\n%s\n%d\n', one_line (s(k).file), one_line (s(k).name), s(k).line);
    endfor
  unwind_protect_cleanup
    fclose (fid);
  end_unwind_protect

  ## Names that Kelmora holds already are not written again: in a folder
  ## of thousands of functions that would cost more than the rest.
  files = {dump};
  [listed, handed] = function_names (folder);
  if (! handed && Kelmora_writelines (names, listed))
    files{end+1} = names;
  endif
  noticed = Kelmora_writelines (notice, files);
  if (noticed)
    Kelmora_send ('Kelmora_GetVars', notice, files);
  endif
  if (! noticed || (! handed && numel (files) == 1))
    function_names ();
  endif
endfunction

function n = variable_count (w)
  n = -1;
  if (isstruct (w))
    n = numel (w);
  endif
endfunction

## Six lines a variable: name, global flag, bytes, sparse flag, size, class.
function write_variables (fid, w)
  if (! isstruct (w) || isempty (w))
    return;
  endif
  common = [{w.name}; num2cell([w.global]); num2cell([w.bytes]); num2cell([w.sparse])];
  if (all (cellfun ('numel', {w.size}) == 2))
    sz = reshape ([w.size], 2, []);
    c = [common; num2cell(sz(1,:)); num2cell(sz(2,:)); {w.class}];
    fprintf (fid, '%s\n%d\n%d\n%d\n%dx%d\n%s\n', c{:});
  else
    sz = cellfun (@(d) sprintf ('%dx', d)(1:end-1), {w.size}, 'UniformOutput', false);
    c = [common; sz; {w.class}];
    fprintf (fid, '%s\n%d\n%d\n%d\n%s\n%s\n', c{:});
  endif
endfunction

## The breakpoints of dbstatus, one group per file in the order of first
## appearance; an element that holds several lines gives one record each.
function [files, groups] = group_by_file (b)
  files = {};
  groups = {};
  for k = 1:numel (b)
    for line = b(k).line(:)'
      record = struct ('name', b(k).name, 'line', line);
      i = find (strcmp (files, b(k).file), 1);
      if (isempty (i))
        files{end+1} = b(k).file;
        groups{end+1} = record;
      else
        groups{i}(end+1) = record;
      endif
    endfor
  endfor
endfunction

## [NAMES, HANDED] = function_names (FOLDER): the names of the functions of
## FOLDER for completion: its entries ending in ".m", the hidden ones left
## out, in byte order, whatever each entry is; a single one only when what it
## names is there (as dir (fullfile (FOLDER, "*.m")) names them).  HANDED is
## true when the names are those of the last call, which Kelmora holds.
## function_names (): the names of the last call did not reach Kelmora.
## glob reads only the folder, where dir asks for each entry's details.  The
## names are kept while the folder's modification time stays what it was:
## adding, removing or renaming an entry moves it on.  It counts whole
## seconds, so names listed within the second of a change, or the next (a
## coarse clock), are listed again at the next call.
function [names, handed] = function_names (folder)
  persistent kept = struct ('folder', '', 'stamp', NaN, 'names', {{}});
  persistent last = [];
  if (nargin == 0)
    last = [];
    return;
  endif
  [info, err] = stat (folder);
  if (err != 0 || ! strcmp (folder, kept.folder) || info.mtime != kept.stamp)
    listed_at = time ();
    found = glob (fullfile (glob_literal (folder), '*.m'));
    separators = regexptranslate ('escape', filesep ('all'));
    kept.names = regexprep (found, ['^.*[' separators '](.*)\.m$'], '$1');
    kept.folder = folder;
    kept.stamp = NaN;
    if (err == 0 && listed_at - info.mtime >= 2)
      kept.stamp = info.mtime;
    endif
  endif
  names = kept.names;
  ## A link may have lost what it names without a change of its folder.
  if (numel (names) == 1)
    [~, err] = stat (fullfile (folder, [names{1} '.m']));
    if (err != 0)
      names = {};
    endif
  endif
  handed = iscell (last) && numel (last) == numel (names) && all (strcmp (last, names));
  last = names;
endfunction

## The folder's path as a glob pattern that matches only itself.
function pattern = glob_literal (folder)
  pattern = regexprep (folder, '([[*?])', '[$1]');
  if (! ispc ())
    pattern = strrep (pattern, '\', '\\');
  endif
endfunction

## A text as one field: a line end inside it would shift every later field.
function t = one_line (t)
  t = strrep (strrep (t, "\r", ' '), "\n", ' ');
endfunction
