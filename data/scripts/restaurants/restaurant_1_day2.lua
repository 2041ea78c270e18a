-- Restaurant 1, day 2: the snowman by the door has something to say.

function onDayBegin()
    walkInAndServe()
    local snowman = createActorSprite()
    snowman:setDefaultSection("restaurant_1")
    snowman:animate("DECO_SNOWMAN", 1)
    snowman:setX(90)
    snowman:setY(470)
    snowman:setAcceptingTasks(true)
    getLevel():getLayer(1):addChild(snowman)
    snowman:qWait(1500)
    snowman:qSayTimed("R1D2_SNOWMAN", 2500)
end
