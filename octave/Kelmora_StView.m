## Kelmora_StView (S, ID): Kelmora's viewer request for a structure.  Replies
## with "fields 1", the element count, then one line "r name: text<TAB>class"
## per field, the class being what every element's field holds (empty when
## they differ).  Kelmora shows each field's text under every element, so for an
## array of structures the text must hold for all of them: the elements'
## common description, else their common size and class, else their class.
function Kelmora_StView (s, varargin)
  [~, id] = Kelmora_viewargs (varargin);
  if (! isstruct (s))
    error ('Kelmora_StView: a %s is not a structure', class (s));
  endif
  names = fieldnames (s);
  lines = cell (1, numel (names));
  for k = 1:numel (names)
    values = {s.(names{k})};
    if (isempty (s))
      text = '[]';
    elseif (isscalar (s))
      text = Kelmora_describe (s.(names{k}), 'g');
    else
      text = common_text (values);
    endif
    classes = unique (cellfun (@Kelmora_classof, values, 'UniformOutput', false));
    if (numel (classes) != 1)
      classes = {''};
    endif
    lines{k} = sprintf ("%d %s: %s\t%s", k, names{k}, text, classes{1});
  endfor
  file = Kelmora_viewfile ('Kelmora_StView', id);
  if (Kelmora_writelines (file, [{sprintf('%d 1', numel (names)), sprintf('%d', numel (s))}, lines]))
    Kelmora_send ('Kelmora_StView', file);
  endif
endfunction

function text = common_text (values)
  texts = cellfun (@(v) Kelmora_describe (v, 'g'), values, 'UniformOutput', false);
  if (all (strcmp (texts, texts{1})))
    text = texts{1};
    return;
  endif
  shapes = cellfun (@shape_text, values, 'UniformOutput', false);
  classes = cellfun (@class, values, 'UniformOutput', false);
  if (all (strcmp (shapes, shapes{1})))
    text = shapes{1};
  elseif (all (strcmp (classes, classes{1})))
    text = ['[' classes{1} ']'];
  else
    text = '[mixed]';
  endif
endfunction

## "[RxC class]" whatever the value holds.
function t = shape_text (v)
  t = sprintf ('[%s %s]', sprintf ('%dx', size (v))(1:end-1), class (v));
endfunction
