-- Restaurant 0, day 7: a second large table; the heroine points it out.

onLevelInited = openAtOnce

function onDayBegin()
    walkInAndServe()
    getPeopleManager():getNorla():qSayTimed("R0D7_HELLO", 3000)
end
