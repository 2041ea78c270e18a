-- The map of restaurant 3: "initialize" sets out its objects (pictures of
-- section "interstitial3") when the map shows this restaurant,
-- "simpleAnimation" moves there from another one. The shared steps are
-- those of Restaurant0.lua.
restaurant3 = {
    initialize = function(background)
        mapScript.setOut(background, 3, "interstitial3")
    end,
    simpleAnimation = function()
        mapScript.panTo(3)
    end,
}
