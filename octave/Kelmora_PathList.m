## Kelmora_PathList: Kelmora's search-path request.  Replies with the folders
## of the path, one a line, so that any other character may stand in a name.
## A folder whose name holds a line end is left out: no line holds it, and
## no command the program sends may name it.
function Kelmora_PathList ()
  file = Kelmora_replyfile ('Kelmora_PathList.reply');
  folders = strsplit (path (), pathsep ());
  folders = folders(cellfun (@isempty, regexp (folders, "[\r\n]", 'once')));
  if (Kelmora_writelines (file, folders))
    Kelmora_send ('Kelmora_PathList', file);
  endif
endfunction
