## [FOLDER, BREAKPOINTS] = Kelmora_userfolder (): the user's current folder
## and the breakpoints as dbstatus gave them there, while a request of
## Kelmora runs in the callback folder (Kelmora_enter keeps them here);
## outside a request, the current folder and breakpoints.
## Kelmora_userfolder (FOLDER, BREAKPOINTS): what Kelmora_enter keeps.
## Kelmora_userfolder (FOLDER): makes FOLDER the one Octave returns to when
## the request ends (Kelmora_leave); an error, and nothing changed, when
## FOLDER is not a folder.
## Kelmora_userfolder ([]): the request has ended.
## Setting gives no value, so that a request that sets it leaves ans alone.
function varargout = Kelmora_userfolder (new, breakpoints)
  persistent kept = '';
  persistent keptbreakpoints = [];
  ## A request that clears all functions must still find the way back.
  mlock ();
  if (nargin > 0)
    if (isempty (new))
      kept = '';
      keptbreakpoints = [];
      return;
    endif
    if (! isfolder (new))
      error ('Kelmora: %s is not a folder', new);
    endif
    kept = new;
    if (nargin > 1)
      keptbreakpoints = breakpoints;
    endif
    return;
  endif
  if (isempty (kept))
    varargout = {pwd(), dbstatus()};
  else
    varargout = {kept, keptbreakpoints};
  endif
endfunction
