## Kelmora_gov: Kelmora's version request.  Replies with the version and the
## platform of this Octave, one a line.
function Kelmora_gov ()
  file = Kelmora_replyfile ('Kelmora_gov.reply');
  if (Kelmora_writelines (file, {OCTAVE_VERSION, computer()}))
    Kelmora_send ('Kelmora_gov', file);
  endif
endfunction
