-- Restaurant 1, day 3: the lodge's owner leaves a welcome tip at the
-- register, and its sum floats up there.

local GIFT = 10
local TIP = 5

function onDayBegin()
    walkInAndServe()
    addScoreIncTip(GIFT, TIP)
    local till = getObjectManager():getRegister()
    createScoreFloater("+" .. (GIFT + TIP), till:getScreenX(), till:getScreenY() - 70, 800)
end
