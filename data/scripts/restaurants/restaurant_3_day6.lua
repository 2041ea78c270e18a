-- Restaurant 3, day 6: the cleaner and the entertainer's first busy day in
-- the garden; a click on anyone makes the heroine say who they are, once
-- each.

-- Who the heroine has introduced today.
journal.introduced = {}

local function introduce(who)
    if journal.introduced[who] then
        return
    end
    journal.introduced[who] = true
    getPeopleManager():getNorla():qSayTimed("R3D6_" .. who, 2000)
end

-- Every click on a person comes here first; the kinds follow.
journal.personClicks = 0

function onClickPerson(person)
    journal.personClicks = journal.personClicks + 1
    return false
end

function onClickCustomer(customer)
    introduce("GUEST")
    return false
end

function onClickCleaner(cleaner)
    introduce("CLEANER")
    return false
end

function onClickEntertainer(entertainer)
    introduce("ENTERTAINER")
    return false
end
