## FILE = Kelmora_replyfile (NAME): the full name of a reply file in the
## callback folder, the folder that holds this connection's kelmoraserver.
## Kelmora reads reply files from nowhere else.  The folder is kept while
## its kelmoraserver is there: which looks at each file of Octave's current
## folder, and a request names several reply files.
function file = Kelmora_replyfile (name)
  persistent folder = '';
  if (isempty (folder) || ! exist (fullfile (folder, 'kelmoraserver.m'), 'file'))
    server = which ('kelmoraserver');
    if (isempty (server))
      error ('Kelmora: kelmoraserver is not on the path; reconnect Kelmora to Octave.');
    endif
    folder = fileparts (server);
  endif
  file = fullfile (folder, name);
endfunction
