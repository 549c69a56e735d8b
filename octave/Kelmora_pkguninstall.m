## Kelmora_pkguninstall (NAME): Kelmora's package removal. Removes the
## package from the list that holds it: Octave run as root rewrites only the
## global list on a plain uninstall, so a package installed with -local
## stayed listed after its files were gone.
function Kelmora_pkguninstall (name)
  [local_packages, ~] = pkg ('list');
  if (any (cellfun (@(p) strcmp (p.name, name), local_packages)))
    pkg ('uninstall', '-local', name);
  else
    pkg ('uninstall', name);
  endif
endfunction
