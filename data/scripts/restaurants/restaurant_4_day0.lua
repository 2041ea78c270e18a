-- Restaurant 4, day 0: the heroine greets the farm by the ice rink on her way in.

function onDayBegin()
    getScene():setDropMood(true)
    local people = getPeopleManager()
    people:allPeopleWalkIn()
    people:getNorla():qSayTimed("R4D0_HELLO", 2500)
end
