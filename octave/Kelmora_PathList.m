## Kelmora_PathList: Kelmora's search-path request.  Replies with one line:
## every folder of the path followed by a semicolon.
function Kelmora_PathList ()
  file = Kelmora_replyfile ('Kelmora_PathList.reply');
  folders = strsplit (path (), pathsep ());
  if (Kelmora_writelines (file, {sprintf('%s;', folders{:})}))
    Kelmora_send ('Kelmora_PathList', file);
  endif
endfunction
