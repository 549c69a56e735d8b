## Kelmora_DataView (X, FMT, ...): Kelmora's viewer request for a numeric or
## logical array, called as Kelmora_DataView(X,FMT,ID) or, for integer
## refreshes, Kelmora_DataView(X,'','d',ID).  Arrays of more than two
## dimensions are shown as rows by the rest.  Only the viewer's page, the
## first 5000 rows and columns, is written; the first line states the
## whole size.
##
## Where Kelmora formats the numbers itself (a printf conversion of f, e, E,
## g or G, or d for whole numbers), the page goes as binary doubles: the line
## "rows columns pagerows pagecolumns real|complex %conversion", then the
## page's values column by column in the machine's byte order (Octave and
## Kelmora share the machine), the imaginary parts after the real ones.
## Other formats (rational, d on fractions, x, o) are written
## as text, at most text_cells values: "rows columns count pagerows
## pagecolumns", then one line "r c value" per value.  A sparse X is listed
## as text, one line per non-zero element, at most one beyond the list's cap.
function Kelmora_DataView (x, varargin)
  [fmt, id] = Kelmora_viewargs (varargin);
  if (isempty (fmt))
    fmt = '1.4f';
  endif
  if (! (isnumeric (x) || islogical (x)))
    error ('Kelmora_DataView: a %s is not shown as numbers', class (x));
  endif
  spec = Kelmora_numformat (fmt);
  rows = size (x, 1);
  cols = prod (size (x)(2:end));
  x = reshape (x, rows, cols);
  file = Kelmora_viewfile ('Kelmora_DataView', id);
  fid = Kelmora_fopenprivate (file);
  if (fid < 0)
    return;
  endif
  unwind_protect
    if (issparse (x))
      write_list (fid, x, fmt);
    else
      write_page (fid, x, fmt, spec);
    endif
  unwind_protect_cleanup
    fclose (fid);
  end_unwind_protect
  Kelmora_send ('Kelmora_DataView', file);
endfunction

## The viewer's page cap, the list's cap, and the values a text page may
## hold: sprintf costs about a microsecond a value, rats 25.
function [rows, cols, listed] = caps ()
  rows = 5000;
  cols = 5000;
  listed = 1000000;
endfunction

function n = text_cells (spec)
  if (isempty (spec))
    n = 40000;
  else
    n = 1000000;
  endif
endfunction

function write_page (fid, x, fmt, spec)
  [maxrows, maxcols] = caps ();
  pr = min (rows (x), maxrows);
  pc = min (columns (x), maxcols);
  if (pr < rows (x) || pc < columns (x))
    page = x(1:pr, 1:pc);
  else
    page = x;
  endif
  if (formatted_by_kelmora (page, spec))
    fprintf (fid, '%d %d %d %d %s %s\n', rows (x), columns (x), pr, pc, ...
             merge (iscomplex (page), 'complex', 'real'), spec);
    fwrite (fid, real (page), 'double');
    if (iscomplex (page))
      fwrite (fid, imag (page), 'double');
    endif
    return;
  endif
  ## A text page too large for its format keeps its upper left corner.
  cap = text_cells (spec);
  if (pr * pc > cap)
    pc = min (pc, max (ceil (sqrt (cap)), floor (cap / pr)));
    pr = min (pr, floor (cap / pc));
    page = page(1:pr, 1:pc);
  endif
  [r, c] = ndgrid (1:pr, 1:pc);
  fprintf (fid, '%d %d %d %d %d\n', rows (x), columns (x), numel (page), pr, pc);
  fwrite (fid, with_positions (r(:), c(:), Kelmora_numtexts (page, fmt)));
endfunction

function write_list (fid, x, fmt)
  [~, ~, listed] = caps ();
  [r, c, v] = find (x);
  count = numel (v);
  ## One element beyond the cap tells Kelmora that the list goes on.
  keep = min (count, listed + 1);
  fprintf (fid, '%d %d %d\n', rows (x), columns (x), count);
  fwrite (fid, with_positions (r(1:keep), c(1:keep), Kelmora_numtexts (full (v(1:keep)), fmt)));
endfunction

## True when Kelmora gives each value the text sprintf would: a floating
## conversion, or d and i for whole numbers that a double holds exactly.
function yes = formatted_by_kelmora (x, spec)
  if (! isempty (regexp (spec, '^%[-+ #0]*\d{0,2}(\.\d{1,2})?[feEgG]$', 'once')))
    yes = true;
  elseif (! isempty (regexp (spec, '^%[-+ #0]*\d{0,2}[di]$', 'once')) && isreal (x))
    v = x(:);
    whole = v == fix (v) | ! isfinite (v);
    yes = all (whole) && all (abs (double (v(isfinite (v)))) < flintmax ());
  else
    yes = false;
  endif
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
