## Kelmora_tellonce (KIND, KEYS, TEXT, PRESENT): prints TEXT, with the KEYS not
## told before in place of %s, as a line of its own.  A key is told once while
## it stays among PRESENT (KEYS when not given), and again after it left.
function Kelmora_tellonce (kind, keys, text, present)
  persistent told = struct ();
  if (isempty (keys) && (! isfield (told, kind) || isempty (told.(kind))))
    return;
  endif
  if (nargin < 4)
    present = keys;
  endif
  if (! isfield (told, kind))
    told.(kind) = {};
  endif
  new = keys(! ismember (keys, told.(kind)));
  if (! isempty (new))
    printf ("%s\n", strrep (text, '%s', strjoin (unique (new), ', ')));
  endif
  kept = [told.(kind), keys];
  told.(kind) = unique (kept(ismember (kept, present)));
endfunction
