## Kelmora_cest: the last step of connecting; Kelmora answers by showing that
## the connection is established.
function Kelmora_cest ()
  kelmoraserver ('Kelmora_cest', '');
endfunction
