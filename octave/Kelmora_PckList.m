## Kelmora_PckList: Kelmora's installed-packages request.  Replies with the
## package count, then sixteen lines a package: name, version, authors,
## categories, folder, maintainer, date, web address, title, license, the
## packages it depends on, their versions, description, arch folder,
## autoload and loaded (1, 0, or -1 when unknown).
function Kelmora_PckList ()
  file = Kelmora_replyfile ('Kelmora_PckList.reply');
  list = pkg ('list');
  lines = {sprintf('%d', numel (list))};
  for k = 1:numel (list)
    p = list{k};
    [names, versions] = dependencies (field (p, 'depends'));
    lines = [lines, {field(p, 'name'), field(p, 'version'), field(p, 'author'), ...
                     text(field(p, 'categories')), field(p, 'dir'), field(p, 'maintainer'), ...
                     field(p, 'date'), field(p, 'url'), field(p, 'title'), field(p, 'license'), ...
                     names, versions, field(p, 'description'), field(p, 'archprefix'), ...
                     flag(p, 'autoload'), flag(p, 'loaded')}];
  endfor
  if (Kelmora_writelines (file, lines))
    Kelmora_send ('Kelmora_PckList', file);
  endif
endfunction

function v = field (p, name)
  v = '';
  if (isfield (p, name) && ! isempty (p.(name)))
    v = p.(name);
  endif
endfunction

function t = text (v)
  if (iscellstr (v))
    t = strjoin (v, ', ');
  elseif (ischar (v))
    t = v;
  else
    t = '';
  endif
endfunction

function f = flag (p, name)
  f = '-1';
  if (isfield (p, name) && ! isempty (p.(name)))
    f = sprintf ('%d', logical (p.(name)));
  endif
endfunction

function [names, versions] = dependencies (deps)
  names = {};
  versions = {};
  for k = 1:numel (deps)
    d = deps{k};
    names{end+1} = field (d, 'package');
    versions{end+1} = strtrim ([field(d, 'operator') ' ' field(d, 'version')]);
  endfor
  names = strjoin (names, ', ');
  versions = strjoin (versions, ', ');
endfunction
