-- Restaurant 0, day 0: the first day of the career.

function onLevelGlobals()
    firstDay = true
end

-- No story before the first day: the restaurant opens as soon as it is set up.
function onLevelInited()
    prepareRestaurant()
    local scene = getScene()
    if scene ~= nil then
        scene:startGame()
    end
end

function onDayBegin()
    getScene():setDropMood(true)
    getPeopleManager():allPeopleWalkIn()
end
