## Kelmora_ipup: puts the folder that the folder browser shows on the search
## path, in front of the folders already there; a folder that has gone
## meanwhile is named in a warning instead.
function Kelmora_ipup (folder)
  if (! isfolder (folder))
    warning ('Kelmora: the folder "%s" does not exist.', folder);
    return;
  endif
  addpath (folder);
endfunction
