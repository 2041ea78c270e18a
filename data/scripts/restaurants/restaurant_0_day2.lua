-- Restaurant 0, day 2: the heroine greets the regulars on her way in.

onLevelInited = openAtOnce

function onDayBegin()
    walkInAndServe()
    getPeopleManager():getNorla():qSayTimed("R0D2_HELLO", 2500)
end
