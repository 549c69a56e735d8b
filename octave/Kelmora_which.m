## OK = Kelmora_which (NAME, FILE): called by Kelmora before it runs the
## script FILE by its NAME or sets or clears a breakpoint in it, as
## "if (Kelmora_which ('NAME', 'FILE')) COMMAND; end".  Octave takes a script
## by its name only, and may find another file of that name first, or none.
## Kelmora is told which file Octave takes (the reply: NAME, FILE and that
## file, one a line) and answers in Kelmora_which.answer: "run" when it is
## FILE; "cd" or "addpath" when the user chose to make FILE's folder the one
## Octave finds it in, after which Octave is asked again; anything else, or
## no answer, leaves COMMAND undone.
function ok = Kelmora_which (name, file)
  ok = false;
  reply = Kelmora_replyfile ('Kelmora_which.reply');
  answer = Kelmora_replyfile ('Kelmora_which.answer');
  ## Each choice changes where Octave looks; a few rounds are enough for a
  ## user who first adds the folder to the path and then finds the current
  ## folder still comes first.
  for round = 1:3
    if (exist (answer, 'file'))
      delete (answer);
    endif
    if (! Kelmora_writelines (reply, {name, file, which(name)}))
      return;
    endif
    Kelmora_send ('Kelmora_which', reply);
    switch (read_answer (answer))
      case 'run'
        ok = true;
        return;
      case 'cd'
        cd (fileparts (file));
      case 'addpath'
        addpath (fileparts (file));
      otherwise
        break;
    endswitch
    ## Within one command line Octave would go on finding the file of the
    ## folder it has just left.
    rehash ();
  endfor
  printf ("Kelmora: nothing done, Octave does not take %s for the name %s\n", file, name);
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
