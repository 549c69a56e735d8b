## Kelmora_SaveVars (OPTION, FILE, NAME, VALUE, ...): Kelmora's save of
## variables, from its save dialog, its quick save and the viewer's MAT
## export.  Saves every VALUE that the format of OPTION can hold to FILE
## under its NAME, then replies with FILE's name, a line that is empty when
## FILE was written whole and else says why it was not, and one line
## "name<TAB>reason" per variable left out.  Octave's save itself stops at
## the first variable a MAT file cannot hold (a function handle), leaving a
## file of the variables before it, and skips what a MAT v4 or ASCII file
## cannot hold with only a warning.  On a full disk it raises no error at all
## and leaves a short file: so the variables go to a file beside FILE, are
## read back from it, and only then does it take FILE's name; otherwise FILE
## keeps what it held.  Asked for an output, gives that reason ('' when
## saved); without one it leaves ans alone.
function varargout = Kelmora_SaveVars (option, file, varargin)
  format = format_of (option);
  keep = struct ();
  left = {};
  for k = 1:2:numel (varargin)
    name = varargin{k};
    value = varargin{k + 1};
    why = unsavable (value, format);
    if (isempty (why))
      keep.(name) = value;
    else
      left{end+1} = sprintf ("%s\t%s", name, why);
    endif
  endfor
  why = save_whole (option, file, format, keep);
  if (isempty (why))
    disp ('Saved variable(s) to');
    disp (file);
  else
    printf ("Variable(s) not saved to %s: %s\n", file, why);
  endif
  reply = Kelmora_replyfile ('Kelmora_SaveVars.reply');
  if (Kelmora_writelines (reply, [{file, why}, left]))
    Kelmora_send ('Kelmora_SaveVars', reply);
  endif
  if (nargout > 0)
    varargout{1} = why;
  endif
endfunction

## Saves KEEP's fields to FILE through a file beside it; '' when FILE now
## holds them all, else why it does not.  A link is saved at its target, as
## an editor would.
function why = save_whole (option, file, format, keep)
  [target, status] = canonicalize_file_name (file);
  if (status != 0)
    target = file;
  endif
  part = [target '.saving'];
  try
    save (option, part, '-struct', 'keep');
    why = not_held (part, format, keep);
  catch err
    why = strrep (err.message, part, target);
  end_try_catch
  if (isempty (why))
    [status, why] = rename (part, target);
  endif
  if (! isempty (why) && exist (part, 'file'))
    delete (part);
  endif
endfunction

## Why the file does not hold KEEP's variables (read back from it), or ''.
function why = not_held (file, format, keep)
  why = '';
  names = fieldnames (keep);
  if (isempty (names))
    return;
  endif
  if (strcmp (format, 'ascii'))
    ## Plain numbers without names: all of them must be there.
    expected = 0;
    for k = 1:numel (names)
      expected += numel (keep.(names{k}));
    endfor
    fid = fopen (file, 'r');
    held = numel (fscanf (fid, '%f'));
    fclose (fid);
    if (held != expected)
      why = 'what was written holds fewer numbers than were saved (is the disk full?)';
    endif
    return;
  endif
  try
    held = load (file);
  catch
    why = 'what was written cannot be read back (is the disk full?)';
    return;
  end_try_catch
  missing = names(! isfield (held, names));
  if (! isempty (missing))
    why = sprintf ('what was written lacks %s (is the disk full?)', strjoin (missing', ', '));
  endif
endfunction

## What the file written with OPTION can hold: 'mat' (MAT v6 and v7),
## 'mat4', 'ascii', or 'octave' (Octave's text and binary files and HDF5,
## which hold everything but objects).  -zip compresses the default format.
function format = format_of (option)
  if (strcmp (option, '-zip'))
    option = save_default_options ();
  endif
  if (! isempty (regexp (option, '(mat4|-v4|-4)', 'once')))
    format = 'mat4';
  elseif (! isempty (regexp (option, '(mat|-v6|-v7|-6|-7)', 'once')))
    format = 'mat';
  elseif (! isempty (strfind (option, 'ascii')))
    format = 'ascii';
  else
    format = 'octave';
  endif
endfunction

## Why a file of FORMAT cannot hold V, or '' when it can.
function why = unsavable (v, format)
  why = '';
  plain = any (strcmp (format, {'mat4', 'ascii'}));
  if (isobject (v) || isjava (v))
    why = sprintf ('an object of class %s', class (v));
  elseif (is_function_handle (v))
    if (! strcmp (format, 'octave'))
      why = 'a function handle';
    endif
  elseif (plain && iscell (v))
    why = 'a cell array';
  elseif (plain && isstruct (v))
    why = 'a structure';
  elseif (iscell (v) || isstruct (v))
    if (isstruct (v))
      v = struct2cell (v(:));
    endif
    for k = 1:numel (v)
      inner = unsavable (v{k}, format);
      if (! isempty (inner))
        why = ['it holds ' regexprep(inner, '^it holds ', '')];
        return;
      endif
    endfor
  elseif (strcmp (format, 'mat4') && (isinteger (v) || islogical (v)))
    why = sprintf ('an array of class %s', class (v));
  elseif (strcmp (format, 'ascii') && ndims (v) > 2)
    why = sprintf ('an array of %d dimensions', ndims (v));
  endif
endfunction
