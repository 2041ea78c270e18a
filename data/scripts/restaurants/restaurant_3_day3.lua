-- Restaurant 3, day 3: the gardener ordered a dozen sandwiches for his
-- crew; a bar on the board counts the heroine's toward them.

local ORDERED = 12
local made = 0
local bar = nil

function onDayBegin()
    walkInAndServe()
    local board = getAppliance("GARDEN_BOARD")
    bar = createCounterCursorProgressBar()
    bar:setBackImage("ingame", "INGAME_BAR_BACK")
    bar:setCursorImage("ingame", "INGAME_BAR_CURSOR")
    bar:setCounterImage("ingame", "INGAME_BAR_COUNTER")
    bar:setMin(0)
    bar:setMax(1)
    bar:setProgress(0)
    bar:setY(-110)
    board:addChild(bar)
end

function onTaskComplete(actorType, taskType, target)
    if taskType ~= "ProductTask" or target == nil then
        return
    end
    if bar ~= nil and target:isIngredient() then
        made = math.min(ORDERED, made + 1)
        bar:setProgress(made / ORDERED)
    end
    carryFinishedProduct(target)
end
