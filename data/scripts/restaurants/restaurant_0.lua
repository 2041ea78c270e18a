-- Restaurant 0, for every day.

function onLevelInited()
    local level = getLevel()
    if level ~= nil then
        level:setType("restaurant")
    end
end

function onDayEnd()
    warn("restaurant 0 has closed for the day")
end
