-- Restaurant 2, day 6: a bell on the register rings (blinks) as the day
-- opens; the scene asks the day's script to make its sprites, and this
-- day's are reception bells.

function createB2Sprite()
    local bell = B2Sprite()
    bell:setDefaultSection("ingame")
    bell:animate("INGAME_BAR_COUNTER", 1)
    return bell
end

function onDayBegin()
    walkInAndServe()
    local till = getObjectManager():getRegister()
    local bell = getScene():createB2Sprite()
    bell:setX(30)
    bell:setY(-60)
    till:addChild(bell)
    bell:blink(3)
end
