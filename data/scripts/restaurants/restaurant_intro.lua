-- The introductory restaurant, where the player learns the trade.

-- The restaurant opens as soon as it is set up.
function onLevelInited()
    local scene = getScene()
    if scene ~= nil then
        scene:startGame()
    end
end

function onDayBegin()
    local people = getPeopleManager()
    if people ~= nil then
        people:allPeopleWalkIn()
    end
end

function onDayEnd()
    local people = getPeopleManager()
    if people ~= nil then
        people:allPeopleWalkOut()
    end
end
