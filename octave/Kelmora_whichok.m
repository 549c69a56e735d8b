## OK = Kelmora_whichok (): true when the last Kelmora_which was answered
## "run", and only once: read, it is empty (false) again.
## Kelmora_whichok (OK) sets it.  The user's prompt reads it through the
## request step called without arguments, from the callback folder.
function ok = Kelmora_whichok (varargin)
  persistent kept;
  for set = varargin
    kept = set{1};
    return;
  endfor
  ok = kept;
  kept = [];
endfunction
