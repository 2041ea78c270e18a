-- The introductory restaurant, for its one day.

function onLevelInited()
    local level = getLevel()
    if level ~= nil then
        level:setType("restaurant")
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
