-- Restaurant 2, day 4: a bar over the door shows how near the conference's
-- coffee break is, as the heroine says once she is in; the rush comes in
-- through that door when the bar's cursor reaches the cup at its end.

local BREAK_MS = 60000
-- The anchor in a picture's middle, as the bar's own parts have it.
local ANCHOR_CENTER = 4
-- The bar's middle on the screen: over the door, clear of the top line and
-- of the heroine's words at the counter.
local BAR_X, BAR_Y = 80, 58
local breakBar = nil

function onDayBegin()
    walkInAndServe()
    getPeopleManager():getNorla():qSayTimed("R2D4_BREAK", 3000)
    breakBar = setUpCursorBar(createCursorProgressBar())
    local cup = createSprite()
    cup:setDefaultSection("restaurant_2")
    cup:animate("PROD_ICON_LATTE", 1)
    cup:setAnchorPointType(ANCHOR_CENTER)
    cup:setX(BAR_END_X)
    breakBar:addChild(cup)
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
