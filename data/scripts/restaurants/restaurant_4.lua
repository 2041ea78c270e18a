-- Restaurant 4, the farm by the ice rink, for every day.

-- How long the heroine works at each product (ms) and what she does meanwhile.
workTimes = {
    BERRY_JUICE = { 1400, "WORK" },
    ORANGE_JUICE = { 1400, "WORK" },
    BAGEL = { 900, "WORK" },
    SALMON = { 900, "WORK" },
    PIZZA = { 900, "WORK" },
    ROSES = { 400, "WORK" },
}

-- Where the balloon of each ingredient's dish stands: over the board.
balloonPlaces = {
    BAGEL = { 680, 380 },
    SALMON = { 680, 380 },
    PIZZA = { 680, 380 },
}

-- The shelf's goods at the start of a day; the heroine takes one each time.
shelfStock = 6

shelfProduct = "ROSES"
rushText = "R4_RUSH"

include("scripts/restaurants/campaign.lua")
