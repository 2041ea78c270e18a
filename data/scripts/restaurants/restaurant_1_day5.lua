-- Restaurant 1, day 5: deep snow slows the heroine's steps; the people
-- manager walks normally again once the day is left.

function onDayBegin()
    getPeopleManager():setSnowSpeedMultiplier(getFloat("R1_SNOW_SPEED"))
    walkInAndServe()
    getPeopleManager():getNorla():qSayTimed("R1D5_SNOW", 2500)
end

function onDeactivate()
    local people = getPeopleManager()
    if people ~= nil then
        people:setSnowSpeedMultiplier(1)
    end
end
