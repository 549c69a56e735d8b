## Kelmora_ipup: puts the folder that the folder browser shows on the search
## path, in front of the folders already there.
function Kelmora_ipup (folder)
  addpath (folder);
endfunction
