-- Restaurant 2, day 1: the heroine checks the lift door on her way in, then
-- takes her place at the counter.

function onDayBegin()
    walkInAndServe()
    local grid = getGrid()
    local norla = getPeopleManager():getNorla()
    norla:qWalkToNode(grid:getEntryNode())
    norla:qSayTimed("R2D1_LIFT", 1500)
    norla:qWalkToNode(grid:getCounterNode())
end
