-- Restaurant 4, day 9: the last day of the career; the first restaurant's
-- entertainer comes as the finale's guest.

function onDayBegin()
    getScene():setDropMood(true)
    local people = getPeopleManager()
    people:allPeopleWalkIn()
    people:getNorla():qSayTimed("R4D9_FINALE", 3000)
    people:createPerson("INGAME_PERSON_VELVO")
end
