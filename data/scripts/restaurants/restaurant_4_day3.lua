-- Restaurant 4, day 3: the farm wastes nothing: a dish thrown off the tray
-- goes to the pigs, and the heroine says so the first time.

journal.thrownAway = {}

function onRemoveProductFromTray(name)
    table.insert(journal.thrownAway, name)
    if #journal.thrownAway == 1 then
        getPeopleManager():getNorla():qSayTimed("R4D3_PIGS", 2000)
    end
end
