## Kelmora_CellView (C, FMT, ID): Kelmora's viewer request for a cell array.
## Replies with "rows columns count pagerows pagecolumns", then one line
## "r c text<TAB>class" per cell of the page (the viewer's cap, the first
## 5000 rows and columns), the text telling what the cell holds and the
## class how it opens.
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
  pr = min (rows, 5000);
  pc = min (cols, 5000);
  c = c(1:pr, 1:pc);
  lines = cell (1, numel (c));
  for k = 1:numel (c)
    [r, col] = ind2sub ([pr pc], k);
    lines{k} = sprintf ("%d %d %s\t%s", r, col, Kelmora_describe (c{k}, fmt), Kelmora_classof (c{k}));
  endfor
  file = Kelmora_viewfile ('Kelmora_CellView', id);
  if (Kelmora_writelines (file, [{sprintf('%d %d %d %d %d', rows, cols, numel (c), pr, pc)}, lines]))
    Kelmora_send ('Kelmora_CellView', file);
  endif
endfunction
