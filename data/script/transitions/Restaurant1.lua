-- The map of restaurant 1: "initialize" sets out its objects when the map
-- shows this restaurant, "simpleAnimation" moves there from another one.
restaurant1 = {
    initialize = function() end,
    simpleAnimation = function() end,
}
