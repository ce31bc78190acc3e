-- The manual's three forms from its one source: the manual page (man), the window's help (html)
-- and what --help prints (plain). A section marked .man is only in the manual page, one marked
-- .help only in the help, and --help prints the sections marked .usage; a div marked .help or .man
-- is kept the same way.

local stringify = pandoc.utils.stringify

local function kept(classes)
  if FORMAT == 'html' then
    return not classes:includes('man')
  elseif FORMAT == 'plain' then
    return classes:includes('usage')
  end
  return not classes:includes('help')
end

-- The blocks of the sections this form keeps: a section goes with its subsections.
local function keptSections(blocks)
  local result = pandoc.List()
  local droppedFrom = nil
  for _, block in ipairs(blocks) do
    if block.t == 'Header' and (droppedFrom == nil or block.level <= droppedFrom) then
      droppedFrom = (not kept(block.classes)) and block.level or nil
    end
    if droppedFrom == nil then
      result:insert(block)
    end
  end
  return result
end

function Div(div)
  if div.classes:includes('help') or div.classes:includes('man') then
    return kept(div.classes) and div.content or {}
  end
end

local function usageHeader(header)
  return pandoc.Plain({pandoc.Str(header.attributes.usage or stringify(header))})
end

-- The help: its title, the parts' contents after the opening paragraphs, each part with an anchor
-- its link leads to (the help's browser knows anchors by name only).
local function help(blocks, meta)
  local result = pandoc.List({pandoc.Header(2, meta['help-title'])})
  local contents = pandoc.List()
  local contentsAt = nil
  for _, block in ipairs(blocks) do
    if block.t == 'Header' and block.level == 2 then
      contentsAt = contentsAt or #result + 1
      contents:insert({pandoc.Plain({pandoc.Link(block.content, '#' .. block.identifier)})})
      local anchor = pandoc.RawInline('html', '<a name="' .. block.identifier .. '"></a>')
      result:insert(pandoc.Header(3, {anchor} .. block.content))
    elseif block.t ~= 'Header' then
      result:insert(block)
    end
  end
  result:insert(contentsAt, pandoc.BulletList(contents))
  result:insert(contentsAt, pandoc.Para({pandoc.Strong({pandoc.Str('Содержание')})}))
  return result
end

function Pandoc(doc)
  local blocks = keptSections(doc.blocks)
  if FORMAT == 'html' then
    blocks = help(blocks, doc.meta)
  elseif FORMAT == 'plain' then
    blocks = blocks:map(function(block)
      return block.t == 'Header' and usageHeader(block) or block
    end)
  end
  return pandoc.Pandoc(blocks, doc.meta)
end
