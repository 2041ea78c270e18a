-- The map of restaurant 4: "initialize" sets out its objects when the map
-- shows this restaurant, "simpleAnimation" moves there from another one.
restaurant4 = {
    initialize = function() end,
    simpleAnimation = function() end,
}
