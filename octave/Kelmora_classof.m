## T = Kelmora_classof (V): the class by which Kelmora opens V in its viewer,
## with " sparse" after it for a sparse matrix.
function t = Kelmora_classof (v)
  t = class (v);
  if (issparse (v))
    t = [t ' sparse'];
  endif
endfunction
