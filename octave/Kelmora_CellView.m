## Kelmora_CellView (C, FMT, ID): Kelmora's viewer request for a cell array.
## Replies with "rows columns count", then one line "r c text<TAB>class" per
## cell, the text telling what the cell holds and the class how it opens.
function Kelmora_CellView (c, varargin)
  [fmt, id] = Kelmora_viewargs (varargin);
  if (isempty (fmt))
    fmt = '1.4f';
  endif
  if (! iscell (c))
    error ('Kelmora_CellView: a %s is not a cell array', class (c));
  endif
  rows = size (c, 1);
  cols = prod (size (c)(2:end));
  c = reshape (c, rows, cols);
  lines = cell (1, numel (c));
  for k = 1:numel (c)
    [r, col] = ind2sub ([rows cols], k);
    lines{k} = sprintf ("%d %d %s\t%s", r, col, Kelmora_describe (c{k}, fmt), Kelmora_classof (c{k}));
  endfor
  file = Kelmora_viewfile ('Kelmora_CellView', id);
  if (Kelmora_writelines (file, [{sprintf('%d %d %d', rows, cols, numel (c))}, lines]))
    Kelmora_send ('Kelmora_CellView', file);
  endif
endfunction
