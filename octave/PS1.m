## -*- texinfo -*-
## @deftypefn  {} {@var{val} =} PS1 ()
## @deftypefnx {} {@var{old_val} =} PS1 (@var{new_val})
## @deftypefnx {} {} PS1 (@var{new_val}, "local")
## Query or set Octave's main prompt, as Octave's own PS1 does.
##
## In Kelmora the prompt carries a mark before and after it, which the
## console does not show: by it the console knows that Octave waits at its
## own prompt, and the prompt it shows.  PS1 keeps the mark around whatever
## is set and gives back the prompt without it.
## @end deftypefn

## It runs in the user's current folder, where a file of the user's could
## stand in for any function it named: it calls only builtin, with texts and
## numbers.  The user's warnings are on as Octave reads it: it is written
## without Octave's extensions of the language.  Kelmora sets the first prompt, with the mark, before this file is
## on the path.
function varargout = PS1 (varargin)
  in = builtin ("nargin");
  out = builtin ("nargout");
  if (in > 2 || out > 1)
    builtin ("error", "Invalid call to PS1\n");
  endif
  ## The marks, as written in the prompt: '\033]kelmora-prompt;' WORD '\007'
  ## before it and '\033]kelmora-prompt-end;' WORD '\007' after it, WORD
  ## being the connection's 16 characters.
  whole = builtin ("PS1");
  last = builtin ("columns", whole);
  before = '';
  after = '';
  shown = whole;
  if (last >= 84 && builtin ("strncmp", whole, '\033]kelmora-prompt;', 20))
    word = whole(21:36);
    ending = ['\033]kelmora-prompt-end;' word '\007'];
    if (builtin ("strcmp", whole(37:40), '\007') ...
        && builtin ("strcmp", whole(last-43:last), ending))
      before = whole(1:40);
      after = ending;
      shown = whole(41:last-44);
    endif
  endif
  if (in == 0 || out == 1)
    varargout{1} = shown;
  endif
  if (in == 0)
    return;
  endif
  local = in == 2;
  if (local && ~ builtin ("strcmp", varargin{2}, "local"))
    builtin ("error", "PS1: second argument must be \"local\"\n");
  endif
  ## Octave checks and takes the text as it would (a matrix of several rows
  ## gives its first, with Octave's warning).
  builtin ("PS1", varargin{1});
  new = builtin ("PS1");
  ## A backslash at the end would take the mark's first character for an
  ## escape: a second one shows the same single backslash.
  tail = builtin ("columns", new);
  while (tail > 0 && new(tail) == '\')
    tail = tail - 1;
  endwhile
  if (builtin ("mod", builtin ("columns", new) - tail, 2) == 1)
    new = [new '\'];
  endif
  marked = [before new after];
  if (local)
    builtin ("PS1", whole);
    ## The caller's frame keeps it, and gets the previous prompt back when it
    ## returns, as with Octave's own PS1.
    codes = builtin ("sprintf", "%d ", builtin ("double", marked));
    builtin ("evalin", "caller", ...
             ["builtin ('PS1', builtin ('char', [" codes "]), 'local');"]);
  else
    builtin ("PS1", marked);
  endif
endfunction
