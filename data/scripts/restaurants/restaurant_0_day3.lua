-- Restaurant 0, day 3: office workers come for the first time; the heroine
-- tells the player once she is in.

function onDayBegin()
    getScene():setDropMood(true)
    local people = getPeopleManager()
    people:allPeopleWalkIn()
    people:getNorla():qSayTimed("R0D3_HELLO", 3000)
end
