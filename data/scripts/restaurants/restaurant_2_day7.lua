-- Restaurant 2, day 7: the heroine says so once her tray is full.

local full = false

function onTick(ms)
    journal.openMs = journal.openMs + ms
    local tray = getTray()
    if tray == nil then
        return
    end
    if tray:isFull() and not full then
        getPeopleManager():getNorla():qSayTimed("R2D7_TRAY_FULL", 1500)
    end
    full = tray:isFull()
end
