## Kelmora_pkgend (KIND): follows Kelmora's package install ('') or
## uninstall ('un') and tells in the console that it has ended.
function Kelmora_pkgend (kind)
  if (strcmp (kind, 'un'))
    disp ('Package removal ended.');
  else
    disp ('Package installation ended.');
  endif
endfunction
