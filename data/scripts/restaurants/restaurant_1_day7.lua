-- Restaurant 1, day 7: a muffin on show on the counter, under the cake
-- stand, tempts the guests. It is drawn as the muffin itself, not as a
-- second button of the stand's, and a click on it does nothing.

-- On the counter's top at its left end, drawn behind the counter's front.
local MUFFIN_X, MUFFIN_Y = 552, 175

function onDayBegin()
    walkInAndServe()
    local muffin = getProductManager():createProduct("MUFFIN")
    muffin:setClickable(false)
    muffin:setDefaultSection("restaurant_1")
    muffin:animate("PROD_ICON_MUFFIN", 1)
    muffin:setX(MUFFIN_X)
    muffin:setY(MUFFIN_Y)
    getLevel():getLayer(1):addChild(muffin)
end
