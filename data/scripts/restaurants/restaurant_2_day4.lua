-- Restaurant 2, day 4: a bar over the door shows how near the conference's
-- coffee break is, as the heroine says once she is in; the rush comes in
-- through that door when the bar's cursor reaches the cup at its end.

local BREAK_MS = 60000
-- The cursor's travel about the bar's middle: the back is 128 pixels wide,
-- the cursor 8; the cup stands just past the back's right end.
local TRAVEL = 60
local CUP_X = 80
-- The anchor in a picture's middle, as the bar's own parts have it.
local ANCHOR_CENTER = 4
-- The bar's middle on the screen: over the door, clear of the top line and
-- of the heroine's words at the counter.
local BAR_X, BAR_Y = 80, 58
local breakBar = nil

function onDayBegin()
    walkInAndServe()
    getPeopleManager():getNorla():qSayTimed("R2D4_BREAK", 3000)
    breakBar = createCursorProgressBar()
    breakBar:setBackImage("ingame", "INGAME_BAR_BACK")
    breakBar:setCursorImage("ingame", "INGAME_BAR_CURSOR")
    local cup = createSprite()
    cup:setDefaultSection("restaurant_2")
    cup:animate("PROD_ICON_LATTE", 1)
    cup:setAnchorPointType(ANCHOR_CENTER)
    cup:setX(CUP_X)
    breakBar:addChild(cup)
    breakBar:setMin(-TRAVEL)
    breakBar:setMax(TRAVEL)
    breakBar:setProgress(0)
    breakBar:setX(BAR_X)
    breakBar:setY(BAR_Y)
    getLevel():getLayer(1):addChild(breakBar)
end

function onTick(ms)
    journal.openMs = journal.openMs + ms
    if breakBar ~= nil then
        breakBar:setProgress(math.min(1, journal.openMs / BREAK_MS))
    end
end
