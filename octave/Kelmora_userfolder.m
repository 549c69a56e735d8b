## FOLDER = Kelmora_userfolder (): the user's current folder while a request
## of Kelmora runs in the callback folder (Kelmora_enter keeps it there).
## Kelmora_userfolder (FOLDER): makes FOLDER the one Octave returns to when
## the request ends (Kelmora_leave); an error, and nothing changed, when
## FOLDER is not a folder.
##
## Setting gives no value, so that a request that sets it leaves ans alone.
function varargout = Kelmora_userfolder (new)
  persistent kept = '';
  ## A request that clears all functions must still find the way back.
  mlock ();
  if (nargin > 0)
    if (! isfolder (new))
      error ('Kelmora: %s is not a folder', new);
    endif
    kept = new;
    return;
  endif
  varargout{1} = kept;
endfunction
