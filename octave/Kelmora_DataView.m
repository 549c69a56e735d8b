## Kelmora_DataView (X, FMT, ...): Kelmora's viewer request for a numeric or
## logical array, called as Kelmora_DataView(X,FMT,ID) or, for integer
## refreshes, Kelmora_DataView(X,'','d',ID).  Replies with "rows columns
## count", then one line "r c value" per element (per non-zero element for a
## sparse X); arrays of more than two dimensions are shown as rows by the
## rest.
function Kelmora_DataView (x, varargin)
  [fmt, id] = Kelmora_viewargs (varargin);
  if (isempty (fmt))
    fmt = '1.4f';
  endif
  if (! (isnumeric (x) || islogical (x)))
    error ('Kelmora_DataView: a %s is not shown as numbers', class (x));
  endif
  rows = size (x, 1);
  cols = prod (size (x)(2:end));
  if (issparse (x))
    [r, c, v] = find (x);
  else
    [r, c] = ndgrid (1:rows, 1:cols);
    v = x;
  endif
  text = with_positions (r(:), c(:), Kelmora_numtexts (full (v), fmt));
  file = Kelmora_viewfile ('Kelmora_DataView', id);
  fid = fopen (file, 'w');
  if (fid < 0)
    return;
  endif
  unwind_protect
    fprintf (fid, '%d %d %d\n', rows, cols, numel (v));
    fwrite (fid, text);
  unwind_protect_cleanup
    fclose (fid);
  end_unwind_protect
  Kelmora_send ('Kelmora_DataView', file);
endfunction

## The value lines, each led by its row and column, the values right-aligned
## to one width.  printf costs microseconds a number, so the positions are
## printed once per row and column and the lines are put together as one
## character matrix: a million elements cost little more than their values.
function out = with_positions (r, c, values)
  if (isempty (r))
    out = '';
    return;
  endif
  n = numel (r);
  ends = find (values == "\n");
  lengths = diff ([0, ends]) - 1;
  width = max (lengths);
  values(ends) = [];
  padded = repmat (' ', width, n);
  padded((width + 1 - (1:width).') <= lengths) = values;
  rowtexts = num2str ((1:max (r)).');
  coltexts = num2str ((1:max (c)).');
  blank = repmat (' ', n, 1);
  out = [rowtexts(r,:), blank, coltexts(c,:), blank, padded.', repmat("\n", n, 1)].';
endfunction
