-- The map of restaurant 0: "initialize" sets out its objects when the map
-- shows this restaurant, "simpleAnimation" moves there from another one.
restaurant0 = {
    initialize = function() end,
    simpleAnimation = function() end,
}

-- The moves every restaurant's map shares. While the last day's result is
-- shown the map's parts wait off screen; these bring them in (show true) or
-- take them out (show false). The resting places are those of the map's
-- definition (properties/map.xml).

local function slide(node, x, y)
    node:beginAnimation()
    node:addSequentialAnimation(nil, {duration = 400, x = x, y = y, style = "easeOut"})
end

local function mapPart(name)
    local map = scenes.SCENE_INTERSTITIAL
    return map and map:child(name)
end

function moveCalender(show)
    local calender = mapPart("CALENDER")
    if calender then
        slide(calender, show and 560 or 800, calender:y())
    end
end

function moveRestSelection(show)
    local selection = mapPart("RESTAURANT_SELECTION")
    if selection then
        slide(selection, selection:x(), show and 0 or -selection:height())
    end
end

function moveButtons(show)
    for _, name in ipairs({"BUTTON_START", "BUTTON_SHOP", "BUTTON_TROPHY"}) do
        local button = mapPart(name)
        if button then
            slide(button, button:x(), show and 546 or 700)
        end
    end
    local bar = mapPart("GUIBAR")
    if bar then
        slide(bar, bar:x(), show and 534 or 654)
    end
end
