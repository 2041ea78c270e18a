-- The map of restaurant 2: "initialize" sets out its objects (pictures of
-- section "interstitial2") when the map shows this restaurant,
-- "simpleAnimation" moves there from another one. The shared steps are
-- those of Restaurant0.lua.
restaurant2 = {
    initialize = function(background)
        mapScript.setOut(background, 2, "interstitial2")
    end,
    simpleAnimation = function()
        mapScript.panTo(2)
    end,
}
