-- The introductory restaurant, where the player learns the trade. Its day
-- file tells the story; these hooks are the restaurant's everyday rules.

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
    elseif taskType == "RegisterTask" and onRegisterWorked ~= nil then
        onRegisterWorked()
    end
end
