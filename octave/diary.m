## diary: Octave's diary, as Kelmora keeps it.  Octave writes to its diary
## every line it reads, Kelmora's requests included, and the marks of its
## prompt.  So while the user's diary is on, Octave writes to a file of the
## callback folder instead, and each request hands on to the user's file
## what was written there since the last one, without the marks and the
## request's own line.  Called as Octave's own:
##   diary, diary on, diary off, diary FILE, [STATUS, FILE] = diary
## and by the request step, away from the user's folder, with the diary off:
##   OWN = diary (true, ENTRY, ON, FILE): hands on what was written before
##   the line that called ENTRY, the request; ON and FILE are Octave's own
##   diary state as the request found it (a diary begun with builtin, or
##   before Kelmora set up, is taken over from then on).  OWN is the file
##   Octave is to write to while the diary is on.
## Called by the user it runs in the user's folder, where a file could stand
## in for any function named: until it hands on it calls only builtin, with
## texts and numbers, and its subfunctions.
function varargout = diary (varargin)
  ## The user's diary file, made absolute when it was named.
  persistent user = '';
  ## Pairs {FILE, BYTES}: the own file's bytes up to BYTES belong to FILE,
  ## which was the user's diary until then.  Literals only: an initial value
  ## that called a function would take a file of the user's folder.
  persistent parts = {};
  own = [builtin('mfilename', 'fullpath') '.log'];
  [on, file] = builtin ('diary');
  if (builtin ('nargin') > 0 && builtin ('islogical', varargin{1}))
    ## What the user set must outlive a clear of all functions.
    mlock ();
    [parts, user] = hand_on (own, parts, user, varargin{2:end});
    varargout = {own};
    return;
  endif
  redirected = builtin ('strcmp', file, own);
  if (redirected)
    file = user;
  endif
  if (builtin ('nargin') == 0 && builtin ('nargout') > 0)
    varargout = {on, file};
    return;
  endif
  turn_on = ! on;
  if (builtin ('nargin') > 0)
    turn_on = ! builtin ('strcmp', varargin{1}, 'off');
    if (turn_on && ! builtin ('strcmp', varargin{1}, 'on'))
      file = varargin{1};
    endif
  endif
  builtin ('diary', 'off');
  [info, err] = builtin ('stat', own);
  if (on && redirected && err == 0)
    parts{end + 1} = {user, info.size};
  endif
  user = builtin ('make_absolute_filename', file);
  if (turn_on)
    builtin ('diary', own);
  endif
endfunction

## Hands on the own file's text to the user's diary files, each part to its
## file, the marks taken out and the request's line (the last, from its
## prompt on) left out.  What could not be written stays in the own file,
## without marks, for the next request.
function [parts, user] = hand_on (own, parts, user, entry, on, file)
  if (on && ! strcmp (file, own))
    user = file;
    if (! is_absolute_filename (user))
      user = fullfile (Kelmora_userfolder (), user);
    endif
  endif
  text = read_text (own);
  if (isempty (text) || isempty (user))
    parts = {};
    return;
  endif
  text = without_request (text, entry);
  ends = [cellfun(@(p) p{2}, parts), numel(text)];
  files = [cellfun(@(p) p{1}, parts, 'UniformOutput', false), {user}];
  kept = '';
  from = 1;
  for k = 1:numel (files)
    piece = without_marks (text(from:min (ends(k), end)));
    from = ends(k) + 1;
    if (! append_text (files{k}, piece))
      kept = [kept, piece];
    endif
  endfor
  parts = {};
  fid = fopen (own, 'w');
  if (fid >= 0)
    fwrite (fid, kept, 'uchar');
    fclose (fid);
  endif
endfunction

function text = read_text (file)
  text = '';
  fid = fopen (file, 'r');
  if (fid >= 0)
    text = fread (fid, Inf, 'uint8=>char')';
    fclose (fid);
  endif
endfunction

## The text before the prompt of the last line that calls ENTRY: from the
## prompt's opening mark when that line holds it, else (a debug prompt has
## no mark) from the line's start.
function text = without_request (text, entry)
  at = strfind (text, entry);
  if (isempty (at))
    return;
  endif
  at = at(end);
  from = find (text(1:at) == "\n", 1, 'last') + 1;
  if (isempty (from))
    from = 1;
  endif
  mark = strfind (text(1:at), "\033]kelmora-prompt;");
  if (! isempty (mark) && mark(end) >= from)
    from = mark(end);
  endif
  text = text(1:from - 1);
endfunction

## The escape sequences Kelmora's prompts carry ("ESC ]kelmora-... BEL").
function text = without_marks (text)
  starts = strfind (text, "\033]kelmora-");
  if (isempty (starts))
    return;
  endif
  keep = true (size (text));
  bells = find (text == "\a");
  for s = starts
    stop = bells(find (bells > s, 1));
    if (isempty (stop))
      stop = numel (text);
    endif
    keep(s:stop) = false;
  endfor
  text = text(keep);
endfunction

function ok = append_text (file, text)
  ok = true;
  if (isempty (text))
    return;
  endif
  fid = fopen (file, 'a');
  ok = fid >= 0 && fwrite (fid, text, 'uchar') == numel (text);
  if (fid >= 0)
    ok = fclose (fid) == 0 && ok;
  endif
  if (! ok)
    Kelmora_tellonce ('diary', {file}, "Kelmora: the diary file %s could not be written; what it misses is kept for the next try.");
  endif
endfunction
