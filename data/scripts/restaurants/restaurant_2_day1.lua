-- Restaurant 2, day 1: the heroine checks the lift door on her way in, then
-- takes her place at the counter.

function onDayBegin()
    walkInAndServe()
    local grid = getGrid()
    local norla = getPeopleManager():getNorla()
    local door = grid:getEntryNode()
    if door ~= nil then
        norla:qWalkToNode(door)
        norla:qSayTimed("R2D1_LIFT", 1500)
    end
    norla:qWalkToNode(grid:getCounterNode())
end
