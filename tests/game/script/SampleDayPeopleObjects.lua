-- Tables of the script API of people, objects, products and orders on the
-- sample day, each run as a coroutine by ScriptApiPeopleObjectsTest.cpp:
-- frames(n) lets the game run n frames, check(ok, what) reports a failure.
-- The probes (walkTargets, tableWithChairs, ...) read what the API does not
-- show.

function frames(n)
    coroutine.yield(n)
end

function failureOf(call)
    local ok, message = pcall(call)
    if ok then
        return nil
    end
    return tostring(message)
end

function stockTable()
    -- { set up, action, stock after, stock left after }
    local cases = {
        { "at 0", function(p) p:setStock(0) end, function(p) p:decStock() end, 0, false },
        { "counted at 0", function(p) p:setStock(0) end, function(p) p:decStock(3) end, 0, false },
        { "no stock, dec", function(p) end, function(p) p:decStock() end, 0, false },
        { "no stock, inc", function(p) end, function(p) p:incStock() end, 0, false },
        { "at the maximum", function(p) p:setMaxStock(3) p:setStock(3) end, function(p) p:incStock() end, 3, true },
        { "past the maximum", function(p) p:setMaxStock(3) p:setStock(1) end, function(p) p:incStock(5) end, 3, true },
        { "counted down", function(p) p:setStock(3) end, function(p) p:decStock(2) end, 1, true },
    }
    for _, case in ipairs(cases) do
        local product = Product("COFFEE")
        check(product:getStock() == -1 and not product:isStockProduct(), case[1] .. ": a new product keeps no stock")
        case[2](product)
        case[3](product)
        check(product:getStock() == case[4], case[1] .. ": stock " .. product:getStock())
        check(product:hasStockLeft() == case[5], case[1] .. ": stock left")
        check(product:isStockProduct(), case[1] .. ": a stock product now")
    end
end

function descriptionDefaults()
    local desc = B2ObjectDesc()
    local fields = {
        { "getType", "", "setType", "stove" }, { "getObjectId", "", "setObjectId", "stove_1" },
        { "getFilename", "", "setFilename", "stove.xml" }, { "getGridX", -1, "setGridX", 4 },
        { "getGridY", -1, "setGridY", 5 }, { "getX", -1, "setX", 100 }, { "getY", -1, "setY", 200 },
        { "isUnlockable", false, "setUnlockable", true }, { "isNewObject", false, "setNewObject", true },
    }
    for _, field in ipairs(fields) do
        check(desc[field[1]](desc) == field[2], field[1] .. " of a new description")
        desc[field[3]](desc, field[4])
        check(desc[field[1]](desc) == field[4], field[3] .. " then " .. field[1])
    end
end

function slotsOpenAndFilled()
    local appliance = applianceWithSlots()
    check(appliance ~= nil, "an appliance with slots")
    check(appliance:getSlot(-1) == nil and appliance:getSlot(appliance:getNumSlots()) == nil, "slots out of range")
    local slot = appliance:getSlot(0)
    check(slot:isOpen() and not slot:isFilled() and slot:getProduct() == nil, "an empty slot is open")
    check(appliance:getNumSlotsOpen() == appliance:getNumSlots(), "every slot open")
    fillSlot(slot)
    check(slot:isFilled() and not slot:isOpen() and slot:getProduct() ~= nil, "a filled slot is not open")
    check(appliance:getNumSlotsFilled() == 1, "one slot filled")
    check(appliance:hasSlotsOpen() == (appliance:getNumSlots() > 1), "open slots left")
end

function walks()
    local walker = newPerson("walker")
    frames(2)
    -- { what, command, walks queued ("" for none) }
    local cases = {
        { "column 50", function() walker:qWalkToXY(50, 0) end, "" },
        { "row 35", function() walker:qWalkToXY(0, 35) end, "" },
        { "negative column", function() walker:qWalkToXY(-1, 3) end, "" },
        { "the last cell", function() walker:qWalkToXY(49, 34) end, "49,34" },
        { "nil node", function() walker:qWalkToNode(nil) end, "" },
        { "nil target", function() walker:qWalkTo(nil) end, "" },
        { "nil appliance", function() walker:qWalkToAppliance(nil) end, "" },
        { "nil product", function() walker:qWalkToProduct(nil) end, "" },
        { "left of nil", function() walker:qWalkToLeftOf(nil) end, "" },
        { "right of nil", function() walker:qWalkToRightOf(nil) end, "" },
        { "nil work target", function() walker:qWorkOn(nil) end, "" },
        { "nil table", function() walker:qWorkOnTable(nil) end, "" },
        { "sit at nil", function() walker:qSit(nil) end, "" },
        { "sit at nil chair", function() walker:qSitAt(nil, 0) end, "" },
        { "work on nil product", function() walker:qWorkOnProduct(nil) end, "" },
    }
    for _, case in ipairs(cases) do
        clearTasks(walker)
        case[2]()
        check(walkTargets(walker) == case[3], case[1] .. ": " .. walkTargets(walker))
    end
    -- Four columns beside the other person, kept on the grid.
    local other = newPerson("other")
    local sides = {
        { 47, function() walker:qWalkToRightOf(other) end, "49,20", "right of column 47" },
        { 3, function() walker:qWalkToLeftOf(other) end, "0,20", "left of column 3" },
        { 20, function() walker:qWalkToLeftOf(other) end, "16,20", "left of column 20" },
        { 20, function() walker:qWalkToRightOf(other) end, "24,20", "right of column 20" },
    }
    for _, side in ipairs(sides) do
        clearTasks(walker)
        placeAt(other, side[1], 20)
        side[2]()
        check(walkTargets(walker) == side[3], side[4] .. ": " .. walkTargets(walker))
    end
    clearTasks(walker)
end

function seats()
    local sitter = newPerson("sitter")
    local four = tableWithChairs(4)
    check(four ~= nil and four:getNumChairs() == 4, "the four-chair table")
    local seen = {}
    for round = 1, 40 do
        clearTasks(sitter)
        sitter:qSit(four)
        local chair = queuedChair(sitter, four)
        check(chair >= 0 and chair <= 3, "qSit picks a chair of the table: " .. chair)
        seen[chair] = true
    end
    check(seen[0] and seen[1] and seen[2] and seen[3], "every chair is picked in time")
    clearTasks(sitter)
    local walkers = #walkTargets(sitter)
    sitter:qSitAt(four, 4)
    check(walkTargets(sitter) == "" and queuedChair(sitter, four) == -1, "a chair the table lacks queues nothing")
    -- Sitting down and standing up directly.
    local two = tableWithChairs(2)
    two:sitDown(nil, 0)
    two:sitDown(sitter, 2)
    check(not sitter:isSitting(), "a nil person or a missing chair seats nobody")
    two:updateLegs(nil, 0)
    two:updateLegs(sitter, 5)
    sitter:setDirection(2)
    two:sitDown(sitter, 1)
    check(sitter:isSitting() and sitter:getTable() ~= nil, "seated at the two-chair table")
    two:standUp(sitter)
    check(not sitter:isSitting() and sitter:getTable() == nil, "stood up")
    check(sitter:getDirection() == 4, "no facing after standing up: " .. sitter:getDirection())
    two:standUp(nil)
end

function ordersAndClicks()
    local order = newOrder("COFFEE", "CAKE")
    check(not order:isCompleted() and order:hasProduct("CAKE"), "a new order waits for its products")
    order:clear()
    check(order:isCompleted() and not order:hasProduct("CAKE"), "a cleared order is completed")
    order:addProduct("BREAD")
    check(order:hasProduct("BREAD") and not order:isCompleted(), "addProduct")
    check(order:isMoneyOrder(), "orders ask for money at first")
    order:setMoneyOrder(false)
    check(not order:isMoneyOrder(), "setMoneyOrder")

    local product = getProduct("COFFEE")
    check(product ~= nil, "the coffee button")
    local highlight = highlightActive(product)
    product:setClickable(false)
    check(not product:isClickable() and not listenerClickable(product), "setClickable(false) stops the listener")
    check(highlightActive(product) == highlight, "the highlight is left as it was")
    product:setClickable(true)
    check(product:isClickable(), "setClickable(true)")
end

function bubbleAsOrder()
    local bubble = newBubble()
    check(bubble.clear ~= nil and bubble.destroy ~= nil, "the balloon clears and goes")
    check(bubble.draw == nil and bubble.addProduct == nil, "no order methods")
    check(failureOf(function() bubble:draw() end) ~= nil, "draw fails")
    local message = failureOf(function() takesOrder(bubble) end) or ""
    check(string.find(message, "No matching overload found", 1, true) ~= nil, "not an order: " .. message)
    bubble:clear()
end

function timerModes()
    local timer = newTimer()
    check(timerMode(timer) == "circle", "a new timer is a circle")
    timer:setProgress(0.5)
    check(math.abs(timer:getProgress() - 0.5) < 0.001 and handleTurn(timer) > 3, "progress turns the handle")
    timer:setMode("circle", false)
    check(handleTurn(timer) > 3, "the same mode without force changes nothing")
    timer:setMode("circle", true)
    check(handleTurn(timer) == 0, "forced, the timer is rebuilt")
    timer:setProgress(0.5)
    timer:setBarImage("")
    check(timerMode(timer) == "circle" and handleTurn(timer) > 3, "an empty bar image changes nothing")
    timer:setBarImage("TIMER_BAR")
    check(timerMode(timer) == "bar", "a bar image shows a bar")
    timer:setCircleImage("")
    check(timerMode(timer) == "bar", "an empty circle image changes nothing")
    timer:setCircleImage("TIMER_CIRCLE")
    check(timerMode(timer) == "circle", "a circle image shows a circle")
end
