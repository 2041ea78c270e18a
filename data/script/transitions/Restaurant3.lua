-- The map of restaurant 3: "initialize" sets out its objects when the map
-- shows this restaurant, "simpleAnimation" moves there from another one.
restaurant3 = {
    initialize = function() end,
    simpleAnimation = function() end,
}
