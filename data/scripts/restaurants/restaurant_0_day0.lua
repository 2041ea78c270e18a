-- Restaurant 0, day 0: the first day of the career.

function onLevelGlobals()
    firstDay = true
end

function onDayBegin()
    getScene():setDropMood(true)
end
