-- Restaurant 3, day 2: the ice-cream cart was switched on this morning; a
-- bar on it fills as it cools, and until it is cold the heroine cannot
-- scoop.

local COOLING_MS = 20000
journal.refusedScoops = 0
local cooledMs = 0
local bar = nil

local function isIceCream(taskType, target)
    return taskType == "ProductTask" and target ~= nil and target:getBase() == "ICECREAM"
end

function onDayBegin()
    walkInAndServe()
    local cart = getAppliance("ICECREAM_CART")
    bar = createFillProgressBar()
    bar:setBackImage("ingame", "INGAME_BAR_BACK")
    bar:setFillImage("ingame", "INGAME_BAR_FILL")
    bar:setY(-100)
    cart:addChild(bar)
end

function onTick(ms)
    journal.openMs = journal.openMs + ms
    if bar == nil then
        return
    end
    cooledMs = math.min(COOLING_MS, cooledMs + ms)
    bar:setProgress(cooledMs / COOLING_MS)
    if cooledMs >= COOLING_MS then
        bar:setVisible(false)
        bar = nil
    end
end

-- True refuses the task.
function onTaskHook(actorType, taskType, target)
    return isIceCream(taskType, target) and cooledMs < COOLING_MS
end

-- The refused scoop leaves the tray's queue; the heroine says why.
function onTaskCancel(actorType, taskType, target)
    if isIceCream(taskType, target) and cooledMs < COOLING_MS then
        journal.refusedScoops = journal.refusedScoops + 1
        target:unQueue()
        getPeopleManager():getNorla():qSayTimed("R3D2_NOT_COLD", 1500)
    end
end
