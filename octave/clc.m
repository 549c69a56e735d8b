## clc: typed in Kelmora's console, clears the console.  Kelmora's console is
## not a terminal, so the terminal's clear-screen codes would only add noise:
## Kelmora clears its own console when asked.
function clc ()
  kelmoraserver ('clc', '');
endfunction
