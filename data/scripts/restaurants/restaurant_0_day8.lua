-- Restaurant 0, day 8: the heroine reminds the player how tips grow, and
-- the log keeps the day's target.

function onLevelInited()
    openAtOnce()
    cout("restaurant 0, day 8: the target is " .. getLevel():getTargetScore() .. "\n")
end

function onDayBegin()
    walkInAndServe()
    getHintManager():openHint(12, 400, 300)
end
