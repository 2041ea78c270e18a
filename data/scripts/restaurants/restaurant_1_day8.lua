-- Restaurant 1, day 8: the heroine shivers on her first step in from the
-- cold.

local shivered = false

function onTaskStart(actorType, taskType, target)
    if shivered or actorType ~= "norla" or taskType ~= "WalkToTask" then
        return
    end
    shivered = true
    getPeopleManager():getNorla():qSayTimed("R1D8_COLD", 1500)
end
