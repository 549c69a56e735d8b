## Kelmora_StView (S, ID): Kelmora's viewer request for a structure.  Replies
## with "fields 1", the element count, then one line "r name: text" per
## field, the text telling what the first element's field holds.
function Kelmora_StView (s, varargin)
  [~, id] = Kelmora_viewargs (varargin);
  if (! isstruct (s))
    error ('Kelmora_StView: a %s is not a structure', class (s));
  endif
  names = fieldnames (s);
  lines = cell (1, numel (names));
  for k = 1:numel (names)
    if (isempty (s))
      text = '[]';
    else
      text = Kelmora_describe (s(1).(names{k}), 'g');
    endif
    lines{k} = sprintf ('%d %s: %s', k, names{k}, text);
  endfor
  file = Kelmora_viewfile ('Kelmora_StView', id);
  if (Kelmora_writelines (file, [{sprintf('%d 1', numel (names)), sprintf('%d', numel (s))}, lines]))
    Kelmora_send ('Kelmora_StView', file);
  endif
endfunction
