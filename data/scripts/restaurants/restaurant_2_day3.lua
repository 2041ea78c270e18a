-- Restaurant 2, day 3: the hotel's night porter left a note: the heroine
-- explains the room the first time the player clicks each kind of thing.

-- What the heroine has explained today.
journal.explained = {}

local function explain(what)
    if journal.explained[what] then
        return
    end
    journal.explained[what] = true
    getPeopleManager():getNorla():qSayTimed("R2D3_" .. what, 2000)
end

-- Every click on an object comes here first; the kinds follow.
journal.objectClicks = 0

function onClickObject(object)
    journal.objectClicks = journal.objectClicks + 1
    return false
end

function onClickAppliance(appliance)
    explain("APPLIANCE")
    return false
end

function onClickRegister(register)
    explain("REGISTER")
    return false
end

function onClickTelephone(telephone)
    explain("TELEPHONE")
    return false
end
