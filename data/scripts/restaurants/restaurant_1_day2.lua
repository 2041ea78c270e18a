-- Restaurant 1, day 2: the snowman has something to say: the one the player
-- bought for the lodge when there is one, else one who came by for the day
-- and stands by the door.

-- Where the visitor stands: against the wall right of the door.
local VISITOR_X, VISITOR_Y = 118, 142

local function visitingSnowman()
    local snowman = createActorSprite()
    snowman:setDefaultSection("restaurant_1")
    snowman:animate("DECO_SNOWMAN", 1)
    snowman:setX(VISITOR_X)
    snowman:setY(VISITOR_Y)
    getLevel():getLayer(1):addChild(snowman)
    return snowman
end

function onDayBegin()
    walkInAndServe()
    local snowman = nil
    if getUpgradeManager():hasUpgrade("DECO_SNOWMAN") ~= UPGRADE_NOT_BOUGHT then
        snowman = getObject("DECO_SNOWMAN")
    end
    if snowman == nil then
        snowman = visitingSnowman()
    end
    snowman:setAcceptingTasks(true)
    snowman:qWait(1500)
    snowman:qSayTimed("R1D2_SNOWMAN", 2500)
end
