## Kelmora_ocnf: Kelmora's configuration request.  Replies with Octave's build
## configuration as triples of lines: property, its class, its value; the
## fields of nested structures are named parent.field.
function Kelmora_ocnf ()
  file = Kelmora_replyfile ('Kelmora_ocnf.reply');
  if (Kelmora_writelines (file, triples ('', __octave_config_info__ ())))
    Kelmora_send ('Kelmora_ocnf', file);
  endif
endfunction

function c = triples (prefix, info)
  c = {};
  fields = fieldnames (info);
  for k = 1:numel (fields)
    value = info.(fields{k});
    name = [prefix fields{k}];
    if (isstruct (value) && isscalar (value))
      c = [c, triples([name '.'], value)];
    elseif (ischar (value))
      c = [c, {name, class(value), value(:)'}];
    elseif ((isnumeric (value) || islogical (value)) && ndims (value) == 2)
      c = [c, {name, class(value), mat2str(value)}];
    endif
  endfor
endfunction
