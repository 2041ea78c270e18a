-- Restaurant 0, day 2: the heroine greets the regulars on her way in, with
-- one of her three morning lines picked at random.

onLevelInited = openAtOnce

local greetings = { "R0D2_HELLO", "R0D2_HELLO_RAIN", "R0D2_HELLO_SUN" }

function onDayBegin()
    walkInAndServe()
    getPeopleManager():getNorla():qSayTimed(greetings[getRandom(#greetings) + 1], 2500)
end
