## T = Kelmora_describe (V, FMT): one line telling the content of a cell or a
## field: a real number as its value, a short text as itself, anything else as
## [size class], with "sparse" or "complex" after the class where they apply.
function t = Kelmora_describe (v, fmt)
  if ((isnumeric (v) || islogical (v)) && isscalar (v) && ! issparse (v))
    t = strtrim (Kelmora_numtexts (v, fmt));
  elseif (ischar (v) && rows (v) <= 1 && columns (v) <= 80)
    t = regexprep (v, "[\r\n\t]", ' ');
  else
    t = sprintf ('[%s %s', sprintf ('%dx', size (v))(1:end-1), class (v));
    if (issparse (v))
      t = [t ' sparse'];
    endif
    if (isnumeric (v) && iscomplex (v))
      t = [t ' complex'];
    endif
    t = [t ']'];
  endif
endfunction
