-- Restaurant 0, day 4: a second small table; the heroine points it out.

function onDayBegin()
    getScene():setDropMood(true)
    local people = getPeopleManager()
    people:allPeopleWalkIn()
    people:getNorla():qSayTimed("R0D4_HELLO", 3000)
end
