-- Restaurant 3, the garden terrace, for every day.

-- How long the heroine works at each product (ms) and what she does meanwhile.
workTimes = {
    ICED_TEA = { 1400, "WORK" },
    SMOOTHIE = { 1400, "WORK" },
    ROLL = { 900, "WORK" },
    SALAD = { 900, "WORK" },
    SOUP = { 900, "WORK" },
    ICECREAM = { 400, "WORK" },
}

-- Where the balloon of each ingredient's dish stands: over the board.
balloonPlaces = {
    ROLL = { 680, 380 },
    SALAD = { 680, 380 },
    SOUP = { 680, 380 },
}

-- The shelf's goods at the start of a day; the heroine takes one each time.
shelfStock = 6

shelfProduct = "ICECREAM"
rushText = "R3_RUSH"

include("scripts/restaurants/campaign.lua")
