## OK = Kelmora_writelines (FILE, LINES): writes the texts of the cell LINES
## to FILE, one a line.  A line end inside a text becomes a blank, so that
## each text stays one field.  On a full disk Octave's writes and fclose
## report no error and leave a short file: the file's size tells instead.  A
## file not written whole is deleted, so that Kelmora is never handed part of
## a reply, and the console says which reply could not be written.
function ok = Kelmora_writelines (file, lines)
  text = '';
  if (! isempty (lines))
    text = sprintf ('%s\n', strrep (strrep (lines, "\r", ' '), "\n", ' '){:});
  endif
  fid = Kelmora_fopenprivate (file);
  ok = fid >= 0;
  if (ok)
    fputs (fid, text);
    ok = fclose (fid) == 0 && written_whole (file, numel (text));
  endif
  if (! ok)
    if (exist (file, 'file'))
      delete (file);
    endif
    printf ("Kelmora: the reply file %s could not be written (is the disk full?).\n", file);
  endif
endfunction

function whole = written_whole (file, bytes)
  [info, err] = stat (file);
  whole = err == 0 && info.size == bytes;
endfunction
