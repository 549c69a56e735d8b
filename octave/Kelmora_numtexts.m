## T = Kelmora_numtexts (V, FMT): the numbers of V, one a line in a single
## text, in the viewer's format FMT; integers and logicals as whole numbers,
## complex values as a+bi.  Octave's printf passes integers through a double,
## so 64-bit integers beyond 2^53 are printed in two parts.
function t = Kelmora_numtexts (v, fmt)
  v = v(:);
  if (isempty (v))
    t = '';
  elseif (isinteger (v) && any (abs (double (v)) >= flintmax ()))
    t = wide_integer_texts (v);
  elseif (isinteger (v) || islogical (v))
    t = sprintf ("%d\n", v);
  elseif (isempty (Kelmora_numformat (fmt)))
    ## With fixed_point_format on (as --braindead sets it) rats puts a common
    ## scale line first; each value must keep its own text.
    fixed_point_format (false, 'local');
    t = sprintf ("%s\n", rational_texts (double (v)){:});
  elseif (iscomplex (v))
    spec = Kelmora_numformat (fmt);
    t = sprintf ([spec '%+' spec(2:end) "i\n"], [real(v) imag(v)].');
  else
    t = sprintf ([Kelmora_numformat(fmt) "\n"], v);
  endif
endfunction

## Each value as its high digits and its last nine, both exact in a double.
## The quotient through a double may be one off either way: it is put right
## in integer arithmetic, never beyond the value, so nothing saturates.
function t = wide_integer_texts (v)
  billion = cast (1e9, class (v));
  high = cast (fix (double (v) / 1e9), class (v));
  negative = v < 0;
  over = (! negative & high * billion > v) | (negative & high * billion < v);
  high(over) -= sign (double (v(over)));
  low = v - high * billion;
  under = abs (double (low)) >= 1e9;
  high(under) += sign (double (v(under)));
  low = double (v - high * billion);
  high = double (high);
  texts = cell (numel (v), 1);
  long = high != 0;
  texts(long) = ostrsplit (sprintf ("%d%09d\n", [high(long) abs(low(long))].'), "\n")(1:end-1);
  texts(! long) = ostrsplit (sprintf ("%d\n", low(! long)), "\n")(1:end-1);
  t = sprintf ("%s\n", texts{:});
endfunction

## Each value as rats gives it alone; a complex value as "a + bi", without
## the padding rats puts between the parts of a column.
function texts = rational_texts (v)
  if (! iscomplex (v))
    texts = strtrim (cellstr (rats (v)));
    return;
  endif
  n = numel (v);
  parts = strtrim (cellstr (rats ([real(v); abs(imag(v))])));
  signs = repmat ({' + '}, n, 1);
  signs(imag (v) < 0) = {' - '};
  texts = strcat (parts(1:n), signs, parts(n+1:end), 'i');
endfunction
