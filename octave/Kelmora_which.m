## Kelmora_which (NAME, FILE): called by Kelmora, as one of its requests,
## before it runs the script FILE by its NAME or sets or clears a breakpoint
## in it, followed (back in the user's folder) by
## "if (Kelmora_whichok) COMMAND end".  Octave takes a script by its name
## only, and may find another file of that name first, or none.  Kelmora is
## told which file Octave takes (the reply: NAME, FILE and that file, one a
## line) and answers in Kelmora_which.answer: "run" when it is FILE; "cd" or
## "addpath" when the user chose to make FILE's folder the one Octave finds
## it in, after which Octave is asked again; anything else, or no answer,
## leaves COMMAND undone.
function Kelmora_which (name, file)
  Kelmora_whichok ([]);
  reply = Kelmora_replyfile ('Kelmora_which.reply');
  answer = Kelmora_replyfile ('Kelmora_which.answer');
  ## Each choice changes where Octave looks; a few rounds are enough for a
  ## user who first adds the folder to the path and then finds the current
  ## folder still comes first.
  for round = 1:3
    if (exist (answer, 'file'))
      delete (answer);
    endif
    if (! Kelmora_writelines (reply, {name, file, taken_file(name)}))
      return;
    endif
    Kelmora_send ('Kelmora_which', reply);
    switch (read_answer (answer))
      case 'run'
        Kelmora_whichok (true);
        return;
      case 'cd'
        ## Octave goes there when the request ends.
        Kelmora_userfolder (fileparts (file));
      case 'addpath'
        addpath (fileparts (file));
      otherwise
        break;
    endswitch
  endfor
  printf ("Kelmora: nothing done, Octave does not take %s for the name %s\n", file, name);
endfunction

## The file Octave takes for NAME at the prompt in the user's folder, told
## without entering that folder (where a file could stand in for any
## function called): a class folder of that name comes first, then
## autoloads, then the folder's own compiled functions and script, then the
## path.  The folder's files are looked for by their full names: a lookup by
## NAME from here would make Octave drop a function of the user's folder,
## and its breakpoints.
function taken = taken_file (name)
  folder = Kelmora_userfolder ();
  candidates = {fullfile(folder, ['@' name], [name '.m'])};
  if (! any (strcmp (name, {autoload().function})))
    for ext = {'.oct', ['.' mexext()], '.m'}
      candidates{end+1} = fullfile (folder, [name ext{1}]);
    endfor
  endif
  for candidate = candidates
    if (exist (candidate{1}, 'file'))
      taken = candidate{1};
      return;
    endif
  endfor
  taken = which (name);
endfunction

function action = read_answer (answer)
  action = '';
  fid = fopen (answer, 'r');
  if (fid < 0)
    return;
  endif
  line = fgetl (fid);
  fclose (fid);
  delete (answer);
  if (ischar (line))
    action = strtrim (line);
  endif
endfunction
