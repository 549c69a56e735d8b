## Kelmora_leave: the last step of each request Kelmora sends by itself,
## after Kelmora_enter.  Octave's current folder becomes the user's folder
## again (Kelmora_userfolder).  When that folder has gone while the request
## ran, Octave goes to the nearest folder above it that is still there, and
## says so.  Changing folder is the last call: after it, a file of the
## user's folder would be taken for any function named.  Octave 7 runs an
## autoloaded file as a script: this one defines the function and calls it.
function Kelmora_leave ()
  folder = Kelmora_userfolder ();
  target = folder;
  while (! isfolder (target) && ! strcmp (fileparts (target), target))
    target = fileparts (target);
  endwhile
  if (! strcmp (target, folder))
    printf ("Kelmora: the folder %s is gone; Octave's current folder is now %s\n", folder, target);
  endif
  Kelmora_userfolder ([]);
  builtin ('cd', target);
endfunction
Kelmora_leave ();
