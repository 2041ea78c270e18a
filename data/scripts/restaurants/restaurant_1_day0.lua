-- Restaurant 1, day 0: the heroine greets the snow lodge on her way in.

function onDayBegin()
    getScene():setDropMood(true)
    local people = getPeopleManager()
    people:allPeopleWalkIn()
    people:getNorla():qSayTimed("R1D0_HELLO", 2500)
end
