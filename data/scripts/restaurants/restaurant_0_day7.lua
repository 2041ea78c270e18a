-- Restaurant 0, day 7: a second large table; the heroine points it out.

function onDayBegin()
    getScene():setDropMood(true)
    local people = getPeopleManager()
    people:allPeopleWalkIn()
    people:getNorla():qSayTimed("R0D7_HELLO", 3000)
end
