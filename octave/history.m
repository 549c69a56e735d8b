## history: typed alone in Kelmora's console, shows Kelmora's history panel,
## which keeps the commands of the console.  With arguments or asked for a
## result it is Octave's own history.
function varargout = history (varargin)
  if (nargin == 0 && nargout == 0)
    kelmoraserver ('history', '');
  else
    [varargout{1:nargout}] = builtin ('history', varargin{:});
  endif
endfunction
