-- Restaurant 4, day 6: the dairy's milk is delivered as the farm opens;
-- each delivery the heroine takes in counts toward her trophy.

function onDayBegin()
    walkInAndServe()
    local norla = getPeopleManager():getNorla()
    norla:qSayTimed("R4D6_MILK", 2000)
    norla:qCallback(norla, function()
        getBrunchleyTrophyManager():checkDeliveriesAccepted()
    end)
end
