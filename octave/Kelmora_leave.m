## Kelmora_leave: the last step of each request Kelmora sends by itself,
## called by the request step as it ends, also after an error.  Octave's
## current folder becomes the user's folder again (Kelmora_userfolder),
## unless it still is (the step found it safe to stay in).  When that folder
## has gone while the request ran, Octave goes to the nearest folder above
## it that is still there, and says so.  Changing folder is the last call:
## after it, a file of the user's folder would be taken for any function
## named.
function Kelmora_leave ()
  [target, breakpoints] = Kelmora_userfolder ();
  if (! isfolder (target))
    Kelmora_userfolder ('', breakpoints);
    target = Kelmora_userfolder ();
  endif
  Kelmora_userfolder ([]);
  here = '';
  try
    here = pwd ();
  end_try_catch
  if (! strcmp (here, target))
    builtin ('cd', target);
  endif
endfunction
