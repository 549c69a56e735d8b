## OUT = Kelmora_run (CODE, IN, BACK): runs the CODE of one of Kelmora's
## requests here, where none of the user's variables is seen: a name CODE
## calls is always the function.  IN holds pairs of a name and a value, the
## variables CODE starts with (copies of the user's variables, under names of
## the request's own); OUT holds those named in BACK that CODE left.  Called
## by the request step, which alone reads and sets the user's variables.
function Kelmora_out = Kelmora_run (Kelmora_code, Kelmora_in, Kelmora_back)
  for Kelmora_k = 1:2:numel (Kelmora_in)
    eval ([Kelmora_in{Kelmora_k} ' = Kelmora_in{Kelmora_k + 1};']);
  endfor
  Kelmora_in = {};
  eval (Kelmora_code);
  Kelmora_out = struct ();
  for Kelmora_k = 1:numel (Kelmora_back)
    if (exist (Kelmora_back{Kelmora_k}, 'var'))
      Kelmora_out.(Kelmora_back{Kelmora_k}) = eval (Kelmora_back{Kelmora_k});
    endif
  endfor
endfunction
