-- The map of restaurant 4: "initialize" sets out its objects (pictures of
-- section "interstitial4") when the map shows this restaurant,
-- "simpleAnimation" moves there from another one. The shared steps are
-- those of Restaurant0.lua.
restaurant4 = {
    initialize = function(background)
        mapScript.setOut(background, 4, "interstitial4")
    end,
    simpleAnimation = function()
        mapScript.panTo(4)
    end,
}
