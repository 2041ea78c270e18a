-- Restaurant 1, day 7: a muffin on show beside the cake stand tempts the
-- guests.

function onDayBegin()
    walkInAndServe()
    local stand = getProduct("MUFFIN")
    local muffin = getProductManager():createProduct("MUFFIN")
    muffin:setClickable(false)
    muffin:setX(stand:getScreenX() - 40)
    muffin:setY(stand:getScreenY())
    getLevel():getLayer(1):addChild(muffin)
end
