## Kelmora_ChView (S, ID): Kelmora's viewer request for a character array.
## Replies with "rows columns count", then one line "r text" per row, for
## the first 5000 rows (the viewer's cap).
function Kelmora_ChView (s, varargin)
  [~, id] = Kelmora_viewargs (varargin);
  if (! ischar (s))
    error ('Kelmora_ChView: a %s is not a character array', class (s));
  endif
  rows = size (s, 1);
  s = reshape (s, rows, []);
  shown = min (rows, 5000);
  lines = cell (1, shown);
  for r = 1:shown
    lines{r} = sprintf ('%d %s', r, s(r,:));
  endfor
  file = Kelmora_viewfile ('Kelmora_ChView', id);
  if (Kelmora_writelines (file, [{sprintf('%d %d %d', rows, columns (s), shown)}, lines]))
    Kelmora_send ('Kelmora_ChView', file);
  endif
endfunction
