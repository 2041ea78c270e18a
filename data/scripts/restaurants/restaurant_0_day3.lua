-- Restaurant 0, day 3: office workers come for the first time; the heroine
-- tells the player once she is in, in one of three ways.

onLevelInited = openAtOnce

function onDayBegin()
    walkInAndServe()
    local line = "R0D3_HELLO_" .. getRandomRange(1, 4)
    getPeopleManager():getNorla():qSayTimed(line, 3000)
end
