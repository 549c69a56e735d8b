## FID = Kelmora_fopenprivate (FILE): FILE opened for writing and, when it is
## new, readable and writable by its owner only: replies may hold the user's
## data.  The user's own file mask is back before it returns.
function fid = Kelmora_fopenprivate (file)
  old = umask (77);
  fid = fopen (file, 'w');
  umask (old);
endfunction
