## CALLS = Kelmora_stops (STATE): the calls of builtin, each a cell of texts,
## that put back the user's stops on caught errors as STATE (what dbstatus
## gave) holds them.  The request step clears those stops while a request
## runs, and makes these calls back in the user's folder, where builtin may
## be given texts only.  Octave 7.3 has no setting of its own to keep them
## by, as debug_on_error keeps the stops on errors.
function calls = Kelmora_stops (state)
  calls = {};
  if (! (isstruct (state) && isfield (state, 'caught')))
    return;
  endif
  stop = {'dbstop', 'if', 'caught', 'error'};
  ids = state.caught;
  if (iscellstr (ids) && ! isempty (ids))
    calls = cellfun (@(id) [stop, {id}], ids(:)', 'UniformOutput', false);
  else
    calls = {stop};
  endif
endfunction
