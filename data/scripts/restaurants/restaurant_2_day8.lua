-- Restaurant 2, day 8: a guest's luggage was left in the hall overnight;
-- it blinks as the day opens, and the heroine points it out.

function onDayBegin()
    walkInAndServe()
    getObject("DECO_LUGGAGE"):blink(6)
    getPeopleManager():getNorla():qSayTimed("R2D8_LUGGAGE", 2500)
end
