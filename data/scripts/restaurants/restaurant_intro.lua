-- The introductory restaurant, where the player learns the trade. Its day
-- file tells the story and says which clicks order products; these hooks
-- are the restaurant's everyday rules.

function onDayEnd()
    local people = getPeopleManager()
    if people ~= nil then
        people:allPeopleWalkOut()
    end
end

function onTaskComplete(actorType, taskType, target)
    if taskType == "ProductTask" and target ~= nil then
        target:moveToTray()
    elseif taskType == "RegisterTask" and onRegisterWorked ~= nil then
        onRegisterWorked()
    end
end
