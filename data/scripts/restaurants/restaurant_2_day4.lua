-- Restaurant 2, day 4: a bar over the register shows how near the
-- conference's coffee break is; the rush comes when it is full.

local BREAK_MS = 60000
local breakBar = nil

function onDayBegin()
    walkInAndServe()
    local till = getObjectManager():getRegister()
    breakBar = createCursorProgressBar()
    breakBar:setBackImage("ingame", "INGAME_BAR_BACK")
    breakBar:setCursorImage("ingame", "INGAME_BAR_CURSOR")
    breakBar:setMin(0)
    breakBar:setMax(1)
    breakBar:setY(-110)
    till:addChild(breakBar)
end

function onTick(ms)
    journal.openMs = journal.openMs + ms
    if breakBar ~= nil then
        breakBar:setProgress(math.min(1, journal.openMs / BREAK_MS))
    end
end
