-- Restaurant 2, day 6: a bell on the counter beside the register rings
-- (blinks) as the day opens; the scene asks the day's script to make its
-- sprites, and this day's are reception bells.

function createB2Sprite()
    local bell = B2Sprite()
    bell:setDefaultSection("restaurant_2")
    bell:animate("RECEPTION_BELL", 1)
    return bell
end

function onDayBegin()
    walkInAndServe()
    local till = getObjectManager():getRegister()
    local bell = getScene():createB2Sprite()
    bell:setX(-62)
    bell:setY(-67)
    till:addChild(bell)
    bell:blink(3)
end
