-- What the campaign's restaurants share; each restaurant's file sets
-- workTimes, balloonPlaces and rushText (shelfProduct and shelfStock when it
-- has a shelf), includes this file, then replaces what it does otherwise.

-- What the upgrade manager's hasUpgrade answers for an upgrade not bought
-- (0 is bought and seen, 2 bought and not yet seen).
UPGRADE_NOT_BOUGHT = 1

function prepareRestaurant()
    local level = getLevel()
    if level ~= nil then
        level:setType("restaurant")
    end
    for name, work in pairs(workTimes) do
        local product = getProduct(name)
        if product ~= nil then
            product:setWorkTime(work[1])
            product:setWorkAnimation(work[2])
        end
    end
    for name, place in pairs(balloonPlaces) do
        local product = getProduct(name)
        if product ~= nil then
            product:setBubbleX(place[1])
            product:setBubbleY(place[2])
        end
    end
    -- The shelf counts its goods where scripts can set a product's stock.
    local shelf = shelfProduct and getProduct(shelfProduct)
    if shelf and shelf.setStock ~= nil then
        shelf:setMaxStock(shelfStock)
        shelf:setStock(shelfStock)
    end
end

-- Every day opens as soon as it is set up, with waiting guests losing
-- patience from the start; a day that says more replaces the hooks and
-- calls these first.
function openAtOnce()
    prepareRestaurant()
    getScene():startGame()
end

function walkInAndServe()
    getScene():setDropMood(true)
    getPeopleManager():allPeopleWalkIn()
end

onLevelInited = openAtOnce
onDayBegin = walkInAndServe

-- Where a day's cursor bar shows what is coming: just past the right end of
-- the bar's back, which is 128 pixels wide about the bar's middle.
BAR_END_X = 80

-- A day's cursor bar, empty: its cursor (8 pixels wide) runs from one end
-- of the back to the other.
function setUpCursorBar(bar)
    bar:setBackImage("ingame", "INGAME_BAR_BACK")
    bar:setCursorImage("ingame", "INGAME_BAR_CURSOR")
    bar:setMin(-60)
    bar:setMax(60)
    bar:setProgress(0)
    return bar
end

-- A click on a product orders it on the heroine's tray (ingredients of one
-- dish share a place); the product's own click then sends her to make it.
function onClickProduct(product)
    if product:isQueuableToTray() then
        product:queue()
    end
    return false
end

-- A finished ingredient goes into the balloon, whose merged dish goes onto
-- the tray; anything else is carried at once, one off the shelf's stock.
function carryFinishedProduct(product)
    if product:isIngredient() then
        product:moveToBubble()
        return
    end
    if product.isStockProduct ~= nil and product:isStockProduct() then
        product:decStock(1)
    end
    product:moveToTray()
end

function onTaskComplete(actorType, taskType, target)
    if taskType == "ProductTask" and target ~= nil then
        carryFinishedProduct(target)
    end
end

-- The day's rush is announced by the heroine.
function announceRush()
    getPeopleManager():getNorla():qSayTimed(rushText, 2000)
end

function onNotify(message)
    if message == "rush" then
        announceRush()
    end
end

function onDayEnd()
    getPeopleManager():allPeopleWalkOut()
end
