## Kelmora_ChView (S, ID): Kelmora's viewer request for a character array.
## Replies with "rows columns count", then one line "r text" per row.
function Kelmora_ChView (s, varargin)
  [~, id] = Kelmora_viewargs (varargin);
  if (! ischar (s))
    error ('Kelmora_ChView: a %s is not a character array', class (s));
  endif
  rows = size (s, 1);
  s = reshape (s, rows, []);
  lines = cell (1, rows);
  for r = 1:rows
    lines{r} = sprintf ('%d %s', r, s(r,:));
  endfor
  file = Kelmora_viewfile ('Kelmora_ChView', id);
  if (Kelmora_writelines (file, [{sprintf('%d %d %d', rows, columns (s), rows)}, lines]))
    Kelmora_send ('Kelmora_ChView', file);
  endif
endfunction
