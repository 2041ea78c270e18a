-- The map of restaurant 0, and what the maps of all five share. The map
-- screen calls "restaurant<r>.initialize" when it shows restaurant r (with
-- the map's picture as argument when a script asked for "updateBackground"),
-- "restaurant<r>.simpleAnimation" to move there from another restaurant, and
-- the global moves below. The scripts answer with commands sent to the
-- map's picture ("BACKGROUND"): "updateObjects", "updateBackground",
-- "play", "clear", "updateLayout", "enableInput".

mapScript = {}

-- Where the map's parts rest; properties/map.xml gives the same places.
mapScript.calenderX = 500
mapScript.buttonsY = 546
mapScript.barY = 534

-- A part of the map screen by name, or nil.
function mapScript.part(name)
    local map = scenes.SCENE_INTERSTITIAL
    return map and map:child(name)
end

-- A restaurant's objects on its map: its house with smoke rising from the
-- chimney for as long as it stands, and the crackle of its fire fading in
-- and out.
function mapScript.setOut(background, restaurant, section)
    local map = scenes.SCENE_INTERSTITIAL
    background = background or mapScript.part("BACKGROUND")
    if not map or not background then
        return
    end
    local house = background:newChildSprite({name = "HOUSE", image = "MAP_HOUSE_" .. restaurant,
        section = section, x = 352, y = 260})
    map:beginAnimation()
    map:addSequentialAnimation(nil, {target = house, particle = "PARTICLE_MAP_SMOKE", section = "interstitial",
        duration = 2500})
    map:beginAnimation()
    map:addSequentialAnimation(nil, {target = house, delSound = "MAP_FIRE_LOOP", section = "interstitial",
        fadeInTime = 800, maxVolTime = 2400, fadeOutTime = 1200})
end

-- The map pans away, the calendar and the strip show the picked
-- restaurant, its picture and objects replace the old ones, and the map
-- pans back in.
function mapScript.panTo(restaurant)
    local background = mapScript.part("BACKGROUND")
    if not background then
        return
    end
    background:beginAnimation()
    background:addSequentialAnimation(nil, {duration = 250, x = -60, style = "easeIn"})
    background:addSequentialAnimation(nil, {target = background, command = "updateObjects"})
    background:addSequentialAnimation(nil, {target = background, command = "updateBackground"})
    background:addSequentialAnimation(nil, {duration = 0, x = 60})
    background:addSequentialAnimation(nil, {duration = 250, x = 0, style = "easeOut"})
end

local function slide(node, x, y)
    node:beginAnimation()
    node:addSequentialAnimation(nil, {duration = 400, x = x, y = y, style = "easeOut"})
end

restaurant0 = {
    initialize = function(background)
        mapScript.setOut(background, 0, "interstitial")
    end,
    simpleAnimation = function()
        mapScript.panTo(0)
    end,
}

-- The departure to the selected day: the restaurant's house swells and the
-- day starts.
function transitionAnimation()
    local background = mapScript.part("BACKGROUND")
    local house = background and background:child("HOUSE")
    if house then
        house:beginAnimation()
        house:addSequentialAnimation(nil, {duration = 300, scale = 1.25, style = "easeIn"})
        house:addSequentialAnimation(nil, {duration = 200, scale = 1})
        house:addSequentialAnimation(nil, {target = background, command = "play"})
    elseif background then
        background:beginAnimation()
        background:addSequentialAnimation(nil, {delay = 300})
        background:addSequentialAnimation(nil, {target = background, command = "play"})
    end
end

-- While the last day's result is shown the map's parts wait off screen;
-- these bring them in (true) or take them out (false).
function moveCalender(show)
    local calender = mapScript.part("CALENDER")
    if calender then
        calender:setEnabled(show)
        slide(calender, show and mapScript.calenderX or 800, calender:y())
    end
end

function moveRestSelection(show)
    local selection = mapScript.part("RESTAURANT_SELECTION")
    if selection then
        selection:setEnabled(show)
        slide(selection, selection:x(), show and 0 or -selection:height())
    end
end

function moveButtons(show)
    for _, name in ipairs({"BUTTON_START", "BUTTON_SHOP", "BUTTON_TROPHY"}) do
        local button = mapScript.part(name)
        if button then
            slide(button, button:x(), show and mapScript.buttonsY or 700)
        end
    end
    local bar = mapScript.part("GUIBAR")
    if bar then
        slide(bar, bar:x(), show and mapScript.barY or mapScript.barY + 120)
    end
end
