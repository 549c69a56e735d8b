## [FMT, ID] = Kelmora_viewargs (ARGS): the arguments of a viewer request after
## the value.  The last text that is not empty is the number format (the
## refresh forms pass an empty format first); a number is the request's id,
## which the reply's file name carries so that Kelmora pairs it with its
## request.
function [fmt, id] = Kelmora_viewargs (args)
  fmt = '';
  id = 0;
  for k = 1:numel (args)
    a = args{k};
    if (ischar (a) && ! isempty (strtrim (a)))
      fmt = strtrim (a);
    elseif (isnumeric (a) && isscalar (a))
      id = a;
    endif
  endfor
endfunction
