-- Restaurant 1, the snow lodge, for every day.

-- How long the heroine works at each product (ms) and what she does meanwhile.
workTimes = {
    HOT_CHOCOLATE = { 1400, "WORK" },
    PUNCH = { 1400, "WORK" },
    WAFFLE = { 900, "WORK" },
    CREAM = { 900, "WORK" },
    BERRIES = { 900, "WORK" },
    MUFFIN = { 400, "WORK" },
}

-- Where the balloon of each ingredient's dish stands: over the board.
balloonPlaces = {
    WAFFLE = { 680, 380 },
    CREAM = { 680, 380 },
    BERRIES = { 680, 380 },
}

-- The shelf's goods at the start of a day; the heroine takes one each time.
shelfStock = 6

shelfProduct = "MUFFIN"
rushText = "R1_RUSH"

include("scripts/restaurants/campaign.lua")
