-- The map of restaurant 1: "initialize" sets out its objects (pictures of
-- section "interstitial1") when the map shows this restaurant,
-- "simpleAnimation" moves there from another one. The shared steps are
-- those of Restaurant0.lua.
restaurant1 = {
    initialize = function(background)
        mapScript.setOut(background, 1, "interstitial1")
    end,
    simpleAnimation = function()
        mapScript.panTo(1)
    end,
}
