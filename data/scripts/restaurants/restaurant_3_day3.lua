-- Restaurant 3, day 3: the gardener ordered a dozen sandwiches for his
-- crew, as the heroine says once she is in; a bar over the board counts the
-- sandwiches made toward them, its cursor moving to the sandwich at its end.

local ORDERED = 12
local made = 0
local bar = nil

function onDayBegin()
    walkInAndServe()
    -- Said once she is in, at the counter: her words cover nothing below it.
    getPeopleManager():getNorla():qSayTimed("R3D3_ORDER", 3000)
    local board = getAppliance("GARDEN_BOARD")
    bar = setUpCursorBar(createCounterCursorProgressBar())
    bar:setCounterImage("restaurant_3", "PROD_ICON_ROLL_SALAD")
    bar:getCounter():setX(BAR_END_X)
    bar:setY(-110)
    board:addChild(bar)
end

function onTaskComplete(actorType, taskType, target)
    if taskType ~= "ProductTask" or target == nil then
        return
    end
    -- Each sandwich takes one salad, so the salads made count them.
    if bar ~= nil and target:getBase() == "SALAD" then
        made = math.min(ORDERED, made + 1)
        bar:setProgress(made / ORDERED)
    end
    carryFinishedProduct(target)
end
