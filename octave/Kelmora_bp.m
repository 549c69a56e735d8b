## Kelmora_bp (FILE, NAME, LINE, SET): called by Kelmora inside one of its
## requests, right after Kelmora_which (NAME, FILE): when Octave takes FILE
## for NAME, it sets (SET true) or clears the breakpoint at LINE (a text, as
## Octave 7 takes it).  dbstop and dbclear find the script by its name, so
## they run in the user's folder, where a file could stand in for any
## function named: only built-ins are called there.  The breakpoint itself
## comes back with the next workspace dump; this only tells the user when
## dbstop set nothing.
function Kelmora_bp (file, name, line, set)
  if (! Kelmora_whichok ())
    return;
  endif
  here = builtin ('pwd');
  builtin ('cd', Kelmora_userfolder ());
  unwind_protect
    if (set)
      lines = builtin ('dbstop', name, line);
    else
      builtin ('dbclear', name, line);
    endif
  unwind_protect_cleanup
    builtin ('cd', here);
  end_unwind_protect
  if (set && isempty (lines))
    printf ("Kelmora: no breakpoint set in %s: no code at or after that line\n", file);
  endif
endfunction
