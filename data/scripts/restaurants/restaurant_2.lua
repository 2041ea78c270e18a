-- Restaurant 2, the hotel diner, for every day.

-- How long the heroine works at each product (ms) and what she does meanwhile.
workTimes = {
    LATTE = { 1400, "WORK" },
    LEMONADE = { 1400, "WORK" },
    TOAST = { 900, "WORK" },
    EGG = { 900, "WORK" },
    BACON = { 900, "WORK" },
    DONUT = { 400, "WORK" },
}

-- Where the balloon of each ingredient's dish stands: over the board.
balloonPlaces = {
    TOAST = { 680, 380 },
    EGG = { 680, 380 },
    BACON = { 680, 380 },
}

-- The shelf's goods at the start of a day; the heroine takes one each time.
shelfStock = 6

shelfProduct = "DONUT"
rushText = "R2_RUSH"

include("scripts/restaurants/campaign.lua")
