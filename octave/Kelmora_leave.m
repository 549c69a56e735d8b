## Kelmora_leave: the last step of each request Kelmora sends by itself,
## called by the request step as it ends, also after an error.  Octave's
## current folder becomes the user's folder again (Kelmora_userfolder).
## When that folder has gone while the request ran, Octave goes to the
## nearest folder above it that is still there, and says so; when it had
## gone before, Octave never left it and stays.  Changing folder is the last
## call: after it, a file of the user's folder would be taken for any
## function named.
function Kelmora_leave ()
  folder = Kelmora_userfolder ();
  Kelmora_userfolder ([]);
  if (isempty (folder))
    return;
  endif
  target = folder;
  while (! isfolder (target) && ! strcmp (fileparts (target), target))
    target = fileparts (target);
  endwhile
  if (! strcmp (target, folder))
    printf ("Kelmora: the folder %s is gone; Octave's current folder is now %s\n", folder, target);
  endif
  builtin ('cd', target);
endfunction
