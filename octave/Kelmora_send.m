## Kelmora_send (KEYWORD, FILE, OTHERS): hands the reply FILE to Kelmora
## under KEYWORD and returns once Kelmora has read it.  When Kelmora cannot
## be reached, FILE and the further files OTHERS of the reply are deleted.
function Kelmora_send (keyword, file, others)
  if (nargin < 3)
    others = {};
  endif
  if (kelmoraserver (keyword, file) != 0)
    files = [{file}, others];
    for k = 1:numel (files)
      if (exist (files{k}, 'file'))
        delete (files{k});
      endif
    endfor
  endif
endfunction
