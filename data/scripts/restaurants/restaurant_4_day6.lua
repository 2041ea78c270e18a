-- Restaurant 4, day 6: the dairy's milk is delivered as the farm opens;
-- each delivery taken in counts toward the heroine's trophy.

function onDayBegin()
    walkInAndServe()
    getBrunchleyTrophyManager():checkDeliveriesAccepted()
    getPeopleManager():getNorla():qSayTimed("R4D6_MILK", 2000)
end
