-- Restaurant 0, day 3: office workers come for the first time; the heroine
-- tells the player once she is in.

onLevelInited = openAtOnce

function onDayBegin()
    walkInAndServe()
    getPeopleManager():getNorla():qSayTimed("R0D3_HELLO", 3000)
end
