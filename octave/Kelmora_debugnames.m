## HELD = Kelmora_debugnames (NAMES): at a debug prompt, those of NAMES that
## the stopped function's own file defines as a subfunction or its private
## folder holds: Octave takes them first for a name called there.  Called by
## the request step, for the frame it was called from.
function held = Kelmora_debugnames (names)
  held = {};
  s = dbstack ('-completenames');
  ## This function, the step, then the stopped function.
  if (numel (s) < 3 || isempty (s(3).file) || isempty (names))
    return;
  endif
  file = s(3).file;
  private = fullfile (fileparts (file), 'private');
  text = '';
  fid = fopen (file, 'r');
  if (fid >= 0)
    text = fread (fid, Inf, '*char')';
    fclose (fid);
  endif
  for k = 1:numel (names)
    name = names{k};
    defined = ! isempty (regexp (text, ['^\s*function\s+(\[[^\]]*\]\s*=\s*|\w+\s*=\s*)?' name '\>'], ...
                                 'once', 'lineanchors'));
    for ext = {'.m', '.oct', '.mex', ['.' mexext()]}
      defined = defined || exist (fullfile (private, [name ext{1}]), 'file');
    endfor
    if (defined)
      held{end+1} = name;
    endif
  endfor
endfunction
