-- Restaurant 0, day 4: a second small table; the heroine points it out.

onLevelInited = openAtOnce

function onDayBegin()
    walkInAndServe()
    getPeopleManager():getNorla():qSayTimed("R0D4_HELLO", 3000)
end
