-- What the campaign's restaurants 1 to 4 share; each restaurant's file sets
-- workTimes, balloonPlaces, shelfProduct, shelfStock and rushText, then
-- includes this file.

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
    local shelf = getProduct(shelfProduct)
    if shelf ~= nil and shelf.setStock ~= nil then
        shelf:setMaxStock(shelfStock)
        shelf:setStock(shelfStock)
    end
end

-- Every day opens as soon as it is set up; a day that says more first
-- replaces onDayBegin.
function onLevelInited()
    prepareRestaurant()
    getScene():startGame()
end

function onDayBegin()
    getScene():setDropMood(true)
    getPeopleManager():allPeopleWalkIn()
end

-- A click on a product orders it on the heroine's tray (ingredients of one
-- dish share a place); the product's own click then sends her to make it.
function onClickProduct(product)
    if product:isQueuableToTray() then
        product:queue()
    end
    return false
end

function onTaskComplete(actorType, taskType, target)
    if taskType ~= "ProductTask" or target == nil then
        return
    end
    if target:isIngredient() then
        target:moveToBubble()
        return
    end
    if target.isStockProduct ~= nil and target:isStockProduct() then
        target:decStock(1)
    end
    target:moveToTray()
end

-- The day's rush is announced by the heroine.
function onNotify(message)
    if message == "rush" then
        getPeopleManager():getNorla():qSayTimed(rushText, 2000)
    end
end

function onDayEnd()
    getPeopleManager():allPeopleWalkOut()
end
