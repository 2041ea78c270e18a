-- Restaurant 2, day 2: a cup steams on the espresso bar to bring the hotel
-- guests in.

function onDayBegin()
    walkInAndServe()
    local bar = getAppliance("ESPRESSO_BAR")
    local cup = createSprite()
    cup:setDefaultSection("restaurant_2")
    cup:animate("ADVERT_COFFEE", 1)
    cup:setY(-90)
    bar:addChild(cup)
    cup:blink(4)
end
