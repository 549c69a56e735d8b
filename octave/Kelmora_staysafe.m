## SAFE = Kelmora_staysafe (FOLDER): true when Kelmora's requests may run
## with FOLDER as Octave's current folder, so that Octave need not list its
## functions again at each change of folder: no entry of FOLDER can be taken
## for a function that anything a request calls could name.  A name is
## looked up in the current folder only when called, and a request, with
## Octave's library under it, calls only functions Octave knows: a built-in
## or a function of a folder on the path (Kelmora's own among them).  So
## FOLDER is safe when none of its entries is such a name with the suffix of
## a function file, none is named like Octave's internal __NAME__ functions
## (probed for rather than known), and none is a class, package or private
## folder.  Called from the callback folder.
function safe = Kelmora_staysafe (folder)
  safe = false;
  files = known_files ();
  [entries, err] = readdir (folder);
  if (err != 0)
    return;
  endif
  if (ispc () || ismac ())
    ## The file system may answer for a name in any case of its letters.
    entries = lower (entries);
  endif
  if (any (strncmp (entries, '@', 1) | strncmp (entries, '+', 1) | strncmp (entries, '__', 2) ...
           | strcmp (entries, 'private')))
    return;
  endif
  safe = ! any (ismember (entries, files));
endfunction

## The names of Octave's built-ins and of the functions in the folders of
## its path, each with every suffix of a function file, kept while the path
## stays the same.  A relative folder of the path is the user's (it names a
## folder beside the current one): its functions are only the user's own.
function files = known_files ()
  persistent kept = struct ('path', NaN, 'files', {{}});
  p = path ();
  if (! ischar (kept.path) || ! strcmp (p, kept.path))
    folders = strsplit (p, pathsep ());
    folders = folders(cellfun (@is_absolute_filename, folders));
    names = __builtins__ ()(:);
    for k = 1:numel (folders)
      names = [names; __list_functions__(folders{k})(:)];
    endfor
    names = unique (names);
    files = {};
    for suffix = {'.m', '.oct', '.p', '.mex', '.mexa64', '.mexw32', '.mexw64', '.mexmaci64', '.mexmaca64'}
      files = [files; strcat(names, suffix{1})];
    endfor
    if (ispc () || ismac ())
      files = lower (files);
    endif
    kept = struct ('path', p, 'files', {files});
  endif
  files = kept.files;
endfunction
