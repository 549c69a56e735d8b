## [FOLDER, BREAKPOINTS] = Kelmora_userfolder (): the user's current folder
## and the breakpoints as dbstatus gave them there, while a request of
## Kelmora runs away from it (the request step keeps them here); outside a
## request, the current folder and breakpoints.
## Kelmora_userfolder (FOLDER, STATE): what the request step keeps, STATE as
## dbstatus gave it: with a stop on errors or warnings set, the breakpoints
## are its field bkpt.
## FOLDER is empty when Octave's current folder was removed: Octave finds no
## script from there, so the request returns to the nearest folder above the
## last one kept that is still there, and says so.
## Kelmora_userfolder (FOLDER): makes FOLDER the one Octave returns to when
## the request ends (Kelmora_leave); an error, and nothing changed, when
## FOLDER is not a folder.
## Kelmora_userfolder ([]): the request has ended.
## Setting gives no value, so that a request that sets it leaves ans alone.
function varargout = Kelmora_userfolder (new, breakpoints)
  ## A text while a request runs.
  persistent kept = [];
  persistent keptbreakpoints = [];
  persistent last = '';
  ## A request that clears all functions must still find the way back.
  mlock ();
  if (nargin > 1)
    if (isempty (new))
      new = nearest_folder (last);
    endif
    kept = last = new;
    keptbreakpoints = only_breakpoints (breakpoints);
    return;
  elseif (nargin > 0)
    if (isnumeric (new))
      kept = [];
      keptbreakpoints = [];
      return;
    endif
    if (! isfolder (new))
      error ('Kelmora: %s is not a folder', new);
    endif
    kept = last = new;
    return;
  endif
  if (ischar (kept))
    varargout = {kept, keptbreakpoints};
  else
    varargout = {pwd(), only_breakpoints(dbstatus())};
  endif
endfunction

function b = only_breakpoints (state)
  b = state;
  if (isstruct (b) && isfield (b, 'bkpt'))
    b = b.bkpt;
  endif
endfunction

function target = nearest_folder (folder)
  target = folder;
  while (! isfolder (target) && ! strcmp (fileparts (target), target))
    target = fileparts (target);
  endwhile
  if (isempty (target))
    target = getenv ('HOME');
  endif
  printf ("Kelmora: the folder %s is gone; Octave's current folder is now %s\n", folder, target);
endfunction
