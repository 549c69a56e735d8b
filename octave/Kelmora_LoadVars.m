## Kelmora_LoadVars (S, ID): Kelmora's listing of a data file, called as
## Kelmora_LoadVars(load(...),ID).  Replies with one line per field of S:
## name|size|bytes|class; the reply's name carries ID, so that Kelmora pairs
## it with the file it asked about.
function Kelmora_LoadVars (s, id)
  if (nargin < 2)
    id = 0;
  endif
  file = Kelmora_replyfile (sprintf ('Kelmora_LoadVars%d.reply', id));
  names = fieldnames (s);
  lines = cell (1, numel (names));
  for k = 1:numel (names)
    value = s.(names{k});
    info = whos ('value');
    dims = sprintf ('%dx', size (value))(1:end-1);
    lines{k} = sprintf ('%s|%s|%d|%s', names{k}, dims, info.bytes, class (value));
  endfor
  if (Kelmora_writelines (file, lines))
    Kelmora_send ('Kelmora_LoadVars', file);
  endif
endfunction
