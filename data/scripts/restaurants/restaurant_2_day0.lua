-- Restaurant 2, day 0: the heroine greets the hotel diner on her way in.

function onDayBegin()
    getScene():setDropMood(true)
    local people = getPeopleManager()
    people:allPeopleWalkIn()
    people:getNorla():qSayTimed("R2D0_HELLO", 2500)
end
