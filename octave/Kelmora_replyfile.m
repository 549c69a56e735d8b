## FILE = Kelmora_replyfile (NAME): the full name of a reply file in the
## callback folder, the folder that holds this connection's kelmoraserver.
## Kelmora reads reply files from nowhere else.
function file = Kelmora_replyfile (name)
  server = which ('kelmoraserver');
  if (isempty (server))
    error ('Kelmora: kelmoraserver is not on the path; reconnect Kelmora to Octave.');
  endif
  file = fullfile (fileparts (server), name);
endfunction
