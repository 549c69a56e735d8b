## FILE = Kelmora_viewfile (KEYWORD, ID): the reply file of viewer request ID.
function file = Kelmora_viewfile (keyword, id)
  file = Kelmora_replyfile (sprintf ('%s%d.reply', keyword, id));
endfunction
