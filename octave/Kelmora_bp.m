## Kelmora_bp (FILE, LINES): called by Kelmora after it set a breakpoint, as
## Kelmora_bp('FILE', dbstop('NAME','LINE')), with the script's full path as
## the editor holds it and the lines dbstop returned.  The breakpoint itself
## comes back with the next workspace dump; this only tells the user when
## dbstop set nothing, or set it in another file of the same name that comes
## first on Octave's path.
function Kelmora_bp (file, lines)
  [~, name] = fileparts (file);
  if (isempty (lines))
    printf ("Kelmora: no breakpoint set in %s: no code at or after that line\n", file);
    return;
  endif
  found = which (name);
  if (! isempty (found) && ! strcmp (canonical (found), canonical (file)))
    printf ("Kelmora: the breakpoint was set in %s, which Octave finds before %s\n", found, file);
  endif
endfunction

function p = canonical (p)
  resolved = canonicalize_file_name (p);
  if (! isempty (resolved))
    p = resolved;
  endif
endfunction
