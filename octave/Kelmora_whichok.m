## OK = Kelmora_whichok (): true when the last Kelmora_which was answered
## "run", and only once: read, it is empty (false) again.
## Kelmora_whichok (OK) sets it.  Read right after a request has returned to
## the user's folder, where a file could stand in for any function named, it
## names none: only syntax, the argument list and its persistent value.
function ok = Kelmora_whichok (varargin)
  persistent kept;
  for set = varargin
    kept = set{1};
    return;
  endfor
  ok = kept;
  kept = [];
endfunction
