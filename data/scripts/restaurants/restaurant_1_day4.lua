-- Restaurant 1, day 4: the heroine cheers once the day's takings pass half
-- its target.

local cheered = false

function onTick(ms)
    journal.openMs = journal.openMs + ms
    if cheered then
        return
    end
    local level = getLevel()
    if level ~= nil and level:isDayStarted() and getScore() * 2 >= level:getTargetScore() then
        cheered = true
        getPeopleManager():getNorla():qSayTimed("R1D4_HALFWAY", 2000)
    end
end
