-- Restaurant 1, day 1: the heroine welcomes the first guest who shakes the
-- snow off inside the door.

-- The first rows of the room inside the door.
local INSIDE_ROW = 28
local welcomed = false

function onLockToNode(walker, node)
    -- Only guests have a group; the staff walk in unannounced.
    if welcomed or walker.getCustomerGroup == nil or node:getGridY() > INSIDE_ROW then
        return
    end
    welcomed = true
    getPeopleManager():getNorla():qSayTimed("R1D1_WELCOME", 2000)
end
