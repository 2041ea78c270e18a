-- Restaurant 0, day 4: a second small table; the heroine points it out and
-- a label floats up over it.

onLevelInited = openAtOnce

function onDayBegin()
    walkInAndServe()
    getPeopleManager():getNorla():qSayTimed("R0D4_HELLO", 3000)
    -- The layout's second small table is the new one.
    local table = getObjectManager():getTable(1)
    createFloater(getText("R0D4_NEW_TABLE"), table:getScreenX(), table:getScreenY() - 60, 1500)
end
