-- Restaurant 4, day 9: the last day of the career. The first restaurant's
-- entertainer comes as the finale's guest and waits out of sight at the door.

function onDayBegin()
    getScene():setDropMood(true)
    local people = getPeopleManager()
    people:allPeopleWalkIn()
    people:getNorla():qSayTimed("R4D9_FINALE", 3000)
    people:createPerson("INGAME_PERSON_VELVO")
end

-- Nobody walks out: once the last customer has gone, the finale takes the
-- restaurant as it stands.
function onDayEnd()
    getScene():finishGame()
end
