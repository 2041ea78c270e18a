-- Restaurant 2, day 8: the hotel's Santa greets the first guests; his
-- figure by the podium twinkles as the day opens.

function onDayBegin()
    walkInAndServe()
    local santa = getObject("DECO_UPGRADE_SANTA")
    if santa ~= nil then
        santa:blink(6)
    end
    getPeopleManager():getNorla():qSayTimed("R2D8_SANTA", 2500)
end
