-- Restaurant 1, day 6: the baker brought a bigger batch; the shelf opens
-- with the day's muffins.

function onLevelInited()
    prepareRestaurant()
    local shelf = getProduct(shelfProduct)
    local batch = getInteger("R1D6_MUFFIN_BATCH")
    shelf:setMaxStock(batch)
    shelf:setStock(batch)
    getScene():startGame()
end
