-- Restaurant 0, day 2: the heroine greets the regulars on her way in.

function onDayBegin()
    getScene():setDropMood(true)
    local people = getPeopleManager()
    people:allPeopleWalkIn()
    people:getNorla():qSayTimed("R0D2_HELLO", 2500)
end
