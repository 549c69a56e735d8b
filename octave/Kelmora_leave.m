## TARGET = Kelmora_leave (): the folder Octave returns to as one of
## Kelmora's requests ends, also after an error: the user's folder
## (Kelmora_userfolder), or, when that folder has gone while the request
## ran, the nearest folder above it that is still there (and the console
## says so).  The request has ended for Kelmora_userfolder.  The request
## step changes folder itself, after this, so that a failure here still
## ends in the user's folder.
function target = Kelmora_leave ()
  [target, breakpoints] = Kelmora_userfolder ();
  if (! isfolder (target))
    Kelmora_userfolder ('', breakpoints);
    target = Kelmora_userfolder ();
  endif
  Kelmora_userfolder ([]);
endfunction
