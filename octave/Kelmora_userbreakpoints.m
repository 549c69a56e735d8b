## B = Kelmora_userbreakpoints (): the breakpoints as dbstatus gives them in
## the user's folder.  A request asks for them here: dbstatus asked in the
## callback folder would make Octave drop the breakpoints of the functions
## of the user's folder, which it no longer finds from there.
function b = Kelmora_userbreakpoints ()
  [~, b] = Kelmora_userfolder ();
endfunction
