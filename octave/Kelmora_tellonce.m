## Kelmora_tellonce (KIND, KEYS, TEXT, PRESENT): prints TEXT, with the KEYS not
## told before in place of %s ("a", "a and b", "a, b and c"), as a line of
## its own; TEXT may be a pair, the text for one key and the text for more.
## A key is told once while it stays among PRESENT (KEYS when not given), and
## again after it left.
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
    new = unique (new);
    if (iscell (text))
      text = text{min (numel (new), 2)};
    endif
    names = new{end};
    if (numel (new) > 1)
      names = [strjoin(new(1:end-1), ', '), ' and ', names];
    endif
    printf ("%s\n", strrep (text, '%s', names));
  endif
  kept = [told.(kind), keys];
  told.(kind) = unique (kept(ismember (kept, present)));
endfunction
