-- The map of restaurant 2: "initialize" sets out its objects when the map
-- shows this restaurant, "simpleAnimation" moves there from another one.
restaurant2 = {
    initialize = function() end,
    simpleAnimation = function() end,
}
