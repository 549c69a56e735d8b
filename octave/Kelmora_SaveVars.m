## Kelmora_SaveVars (OPTION, FILE, NAMES...): Kelmora's quick save.  Saves
## every named variable of the caller's workspace that the format can hold
## to FILE, then replies with FILE's name and one line "name<TAB>reason" per
## variable left out, so that a function handle no longer stops the save
## of the variables after it.
function Kelmora_SaveVars (option, file, varargin)
  keep = struct ();
  left = {};
  for k = 1:numel (varargin)
    name = varargin{k};
    value = evalin ('caller', name);
    why = unsavable (value);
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

## Why a MAT file cannot hold V, or '' when it can: function handles and
## objects cannot be written, also inside cells and structures.
function why = unsavable (v)
  why = '';
  if (is_function_handle (v))
    why = 'a function handle';
  elseif (isobject (v) || isjava (v))
    why = sprintf ('an object of class %s', class (v));
  elseif (iscell (v) || isstruct (v))
    if (isstruct (v))
      v = struct2cell (v(:));
    endif
    for k = 1:numel (v)
      inner = unsavable (v{k});
      if (! isempty (inner))
        why = ['it holds ' regexprep(inner, '^it holds ', '')];
        return;
      endif
    endfor
  endif
endfunction
