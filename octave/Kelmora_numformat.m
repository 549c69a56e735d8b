## SPEC = Kelmora_numformat (FMT): the printf conversion for the viewer's
## number format FMT ("1.4f", "1.15e", "g", ...), or '' for "r" (rational).
## A leading percent sign is allowed; anything but flags, width, precision
## and one conversion letter is refused, so a typed format cannot print the
## numbers as characters.
function spec = Kelmora_numformat (fmt)
  fmt = regexprep (strtrim (fmt), '^%', '');
  if (strcmp (fmt, 'r'))
    spec = '';
  elseif (! isempty (regexp (fmt, '^[-+ #0]*\d*(\.\d+)?[dieEfgGxXo]$', 'once')))
    spec = ['%' fmt];
  else
    error ('Kelmora: "%s" is not a number format', fmt);
  endif
endfunction
