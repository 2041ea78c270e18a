-- Restaurant 3, day 1: the tea stall is new in the garden; it stays lit up
-- until the heroine has made her first drink there.

local glow = nil

function onDayBegin()
    walkInAndServe()
    local stall = getAppliance("TEA_STALL")
    glow = createHLObject()
    glow:setImage("TEA_STALL", "restaurant_3")
    -- Laid exactly over the stall, and only a light: clicks are the stall's.
    glow:setAnchorPoint(stall:getAnchorX(), stall:getAnchorY())
    glow:setActive(false)
    glow:setHighlighted(true)
    glow:setAlpha(0.5)
    stall:addChild(glow)
end

function onTaskComplete(actorType, taskType, target)
    if taskType ~= "ProductTask" or target == nil then
        return
    end
    if glow ~= nil and target:getAppliance() ~= nil and target:getAppliance():getBaseName() == "TEA_STALL" then
        glow:setVisible(false)
        glow = nil
    end
    carryFinishedProduct(target)
end
