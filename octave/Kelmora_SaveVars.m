## Kelmora_SaveVars (OPTION, FILE, NAMES...): Kelmora's save of variables,
## from its save dialog and its quick save.  Saves every named variable of
## the caller's workspace that the format of OPTION can hold to FILE, then
## replies with FILE's name and one line "name<TAB>reason" per variable left
## out.  Octave's save itself stops at the first variable a MAT file cannot
## hold (a function handle), leaving a file of the variables before it, and
## skips what a MAT v4 or ASCII file cannot hold with only a warning.
function Kelmora_SaveVars (option, file, varargin)
  format = format_of (option);
  keep = struct ();
  left = {};
  for k = 1:numel (varargin)
    name = varargin{k};
    value = evalin ('caller', name);
    why = unsavable (value, format);
    if (isempty (why))
      keep.(name) = value;
    else
      left{end+1} = sprintf ("%s\t%s", name, why);
    endif
  endfor
  save (option, file, '-struct', 'keep');
  disp ('Saved variable(s) to');
  disp (file);
  reply = Kelmora_replyfile ('Kelmora_SaveVars.reply');
  if (Kelmora_writelines (reply, [{file}, left]))
    Kelmora_send ('Kelmora_SaveVars', reply);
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
