-- The introductory restaurant, where the player learns the trade.

-- The heroine shows the player round; the day ends when she is done.
function onDayBegin()
    local people = getPeopleManager()
    if people == nil then
        return
    end
    people:allPeopleWalkIn()
    people:getNorla():qSayTimed("INTRO_OPEN", 3000)
    getScene():qWait(6000)
    getScene():qFinishGame()
end

function onDayEnd()
    local people = getPeopleManager()
    if people ~= nil then
        people:allPeopleWalkOut()
    end
end

-- A click on a product orders it on the heroine's tray.
function onClickProduct(product)
    if product:isQueuableToTray() then
        product:queue()
    end
    return false
end

function onTaskComplete(actorType, taskType, target)
    if taskType == "ProductTask" and target ~= nil then
        target:moveToTray()
    end
end
