## T = Kelmora_numtexts (V, FMT): the numbers of V, one a line in a single
## text, in the viewer's format FMT; integers and logicals as whole numbers,
## complex values as a+bi.
function t = Kelmora_numtexts (v, fmt)
  v = v(:);
  if (isempty (v))
    t = '';
  elseif (isinteger (v) || islogical (v))
    t = sprintf ("%d\n", v);
  elseif (isempty (Kelmora_numformat (fmt)))
    t = sprintf ("%s\n", strtrim (cellstr (rats (double (v)))){:});
  elseif (iscomplex (v))
    spec = Kelmora_numformat (fmt);
    t = sprintf ([spec '%+' spec(2:end) "i\n"], [real(v) imag(v)].');
  else
    t = sprintf ([Kelmora_numformat(fmt) "\n"], v);
  endif
endfunction
