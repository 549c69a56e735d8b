## Kelmora_gpd: Kelmora's package-functions request.  Describes the
## installed packages one by one (a package that cannot be described is
## named in a warning and left out) and replies with the package count,
## then per package its name, version, description and category count, and
## per category its name, function count and function names.
function Kelmora_gpd ()
  file = Kelmora_replyfile ('Kelmora_gpd.reply');
  list = pkg ('list');
  described = {};
  failed = {};
  for k = 1:numel (list)
    try
      d = pkg ('describe', list{k}.name);
      described{end+1} = d{1};
    catch err
      failed{end+1} = sprintf ('%s (%s)', list{k}.name, err.message);
    end_try_catch
  endfor
  if (! isempty (failed))
    warning ('Kelmora: these packages could not be described: %s', strjoin (failed, '; '));
  endif
  lines = {sprintf('%d', numel (described))};
  for k = 1:numel (described)
    d = described{k};
    provides = d.provides;
    lines = [lines, {d.name, d.version, d.description, sprintf('%d', numel (provides))}];
    for c = 1:numel (provides)
      functions = cellstr (provides{c}.functions);
      lines = [lines, {provides{c}.category, sprintf('%d', numel (functions))}, functions(:)'];
    endfor
  endfor
  if (Kelmora_writelines (file, lines))
    Kelmora_send ('Kelmora_gpd', file);
  endif
endfunction
