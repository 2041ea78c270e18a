-- Restaurant 3, day 0: the heroine greets the garden terrace on her way in.

function onDayBegin()
    getScene():setDropMood(true)
    local people = getPeopleManager()
    people:allPeopleWalkIn()
    people:getNorla():qSayTimed("R3D0_HELLO", 2500)
end
