## OK = Kelmora_writelines (FILE, LINES): writes the texts of the cell LINES
## to FILE, one a line.  A line end inside a text becomes a blank, so that
## each text stays one field.
function ok = Kelmora_writelines (file, lines)
  fid = Kelmora_fopenprivate (file);
  ok = fid >= 0;
  if (! ok)
    return;
  endif
  if (! isempty (lines))
    fprintf (fid, '%s\n', strrep (strrep (lines, "\r", ' '), "\n", ' '){:});
  endif
  fclose (fid);
endfunction
