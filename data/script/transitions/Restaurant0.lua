-- The map of restaurant 0: "initialize" sets out its objects when the map
-- shows this restaurant, "simpleAnimation" moves there from another one.
restaurant0 = {
    initialize = function() end,
    simpleAnimation = function() end,
}
