## B = Kelmora_bindings (TEXT): what a request does in the user's workspace,
## read from the blank-separated words KIND:ALIAS:NAME of TEXT that Kelmora
## wrote with it.  KIND r reads the variable NAME into ALIAS before the
## request runs, w sets NAME to ALIAS after it (when ALIAS is left), m does
## both, c clears NAME, a clears all, v clears all variables, l hands the
## listing (whos) in as ALIAS, s sets a variable per field of the structure ALIAS, and p names a
## function that the prompt calls after the step.  B.calls are the functions
## the caller's workspace is asked to call for all of it (who first, when the
## step must know the variables there); B.prompt whether the prompt calls one
## after the step.
function b = Kelmora_bindings (text)
  b = struct ('reads', {{}}, 'writes', {{}}, 'back', {{}}, 'clears', {{}}, 'all', false, 'variables', false, ...
              'listing', '', 'spread', '', 'calls', {{}}, 'prompt', false);
  prompt = {};
  for word = strsplit (text, ' ')
    parts = strsplit (word{1}, ':', 'CollapseDelimiters', false);
    if (numel (parts) != 3)
      continue;
    endif
    [kind, alias, name] = deal (parts{:});
    switch (kind)
      case {'r', 'm'}
        b.reads{end+1} = {alias, name};
    endswitch
    switch (kind)
      case {'w', 'm'}
        b.writes{end+1} = {alias, name};
        b.back{end+1} = alias;
      case 'c'
        b.clears{end+1} = name;
      case 'a'
        b.all = true;
      case 'v'
        b.variables = true;
      case 'l'
        b.listing = alias;
        b.calls{end+1} = 'whos';
      case 's'
        b.spread = alias;
        b.back{end+1} = alias;
      case 'p'
        prompt{end+1} = name;
    endswitch
  endfor
  if (! (isempty (b.reads) && isempty (b.clears) && isempty (b.listing)))
    b.calls = [{'who'}, b.calls];
  endif
  if (b.all || b.variables || ! isempty (b.clears))
    b.calls{end+1} = 'clear';
  endif
  b.calls = unique ([b.calls, prompt], 'stable');
  b.prompt = ! isempty (prompt);
endfunction
