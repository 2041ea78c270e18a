-- Scenarios of the day's script classes (grid, managers, tasks, profile,
-- level, playing scene) on the sample career day, each called by
-- DayScriptClassesTest.cpp. check(ok, what) reports a failure; the probes
-- (hintShown, workNodeOf, ...) read what the API itself does not
-- show.

function sameCell(a, b)
    return a ~= nil and b ~= nil and a:getGridX() == b:getGridX() and a:getGridY() == b:getGridY()
end

function cellText(node)
    if node == nil then
        return "nil"
    end
    return node:getGridX() .. "," .. node:getGridY()
end

function gridNodeBounds()
    local grid = getGrid()
    local cases = {
        { 49, 34, true, "the last cell" },
        { 0, 0, true, "the first cell" },
        { 50, 0, false, "one column past the grid" },
        { -1, 0, false, "a negative column" },
        { 0, 35, false, "one row past the grid" },
        { 0, -1, false, "a negative row" },
    }
    for _, case in ipairs(cases) do
        local node = grid:getNode(case[1], case[2])
        check((node ~= nil) == case[3], case[4] .. ": " .. cellText(node))
        if node ~= nil then
            check(node:getGridX() == case[1] and node:getGridY() == case[2], case[4] .. ": its own place")
        end
    end
end

-- The stairs of the sample layout stand at 30, 3, one level up.
function gridNodePlaces()
    local stairs = getGrid():getNode(30, 3)
    local cases = {
        { "getScreenStartX", 480 },
        { "getScreenStartY", 48 },
        { "getScreenStartYZ", 36 },
        { "getScreenCenterX", 488 },
        { "getScreenCenterY", 56 },
        { "getScreenCenterYZ", 44 },
    }
    for _, case in ipairs(cases) do
        local value = stairs[case[1]](stairs)
        check(value == case[2], case[1] .. " of the stairs: " .. tostring(value))
    end
    local kinds = {
        { 30, 3, true, false, "stairs" },
        { 12, 18, false, true, "a blocked cell" },
        { 0, 0, false, true, "an inactive cell" },
        { 25, 34, false, false, "an entry" },
    }
    for _, case in ipairs(kinds) do
        local node = getGrid():getNode(case[1], case[2])
        check(node:isStairs() == case[3] and node:isBlocked() == case[4], case[5])
    end
end

-- Walls the target in by its eight neighbours, then opens one again.
function pathsThroughSetTypes()
    local grid = getGrid()
    local from, to = grid:getNode(25, 33), grid:getNode(25, 28)
    check(grid:existsPath(from, to), "the open floor has a path")
    for dx = -1, 1 do
        for dy = -1, 1 do
            if dx ~= 0 or dy ~= 0 then
                grid:getNode(25 + dx, 28 + dy):setGridNodeType(2)
            end
        end
    end
    check(grid:getNode(24, 27):isBlocked(), "a cell set BLOCKED is blocked")
    check(not grid:existsPath(from, to), "a walled-in cell has no path")
    grid:getNode(25, 29):setGridNodeType(1)
    check(not grid:existsPath(from, to), "INACTIVE blocks as well")
    grid:getNode(25, 29):setGridNodeType(0)
    check(not grid:getNode(25, 29):isBlocked(), "a cell set DEFAULT is open")
    check(grid:existsPath(from, to), "one opened side gives the path back")
end

function gridLookups()
    local grid, objects = getGrid(), getObjectManager()
    local entry = grid:getEntryNode()
    check(sameCell(entry, grid:getNode(0, 30)) or sameCell(entry, grid:getNode(25, 34)),
        "an entry or the entry and exit: " .. cellText(entry))
    local post = grid:getCleanerNode()
    check(sameCell(post, grid:getNode(44, 9)) or sameCell(post, grid:getNode(45, 9)),
        "a cleaner post: " .. cellText(post))
    check(sameCell(grid:getEntertainerNode(), grid:getNode(5, 30)), "the entertainer's home")
    local workCells = {
        { grid:getCounterNode(), objects:getCounter(), "the counter" },
        { grid:getRegisterNode(), objects:getRegister(), "the register" },
        { grid:getTelephoneNode(), objects:getTelephone(), "the telephone" },
    }
    for _, case in ipairs(workCells) do
        check(case[1] ~= nil and sameCell(case[1], workNodeOf(case[2])),
            case[3] .. "'s work cell: " .. cellText(case[1]))
    end
end

-- Hints 4 and 5 are still to be seen by the new player.
function hintsOpenOnlyUnseen()
    local hints = getHintManager()
    getPlayer():setNeverShowHint(4)
    hints:openHint(4, 100, 120)
    check(hintShown() == -1, "a seen hint opens nothing")
    hints:openHint(5, 100, 120)
    check(hintShown() == 5, "an unseen hint opens while the day plays: " .. hintShown())
end

-- Called while the day does not play: a script never forces a hint.
function hintNotForced()
    getHintManager():openHint(6, 100, 120)
    check(hintShown() == -1, "nothing opens outside play")
    check(not shouldShowHint(6), "the hint that could not show is spent")
end

-- The day's pictures are not loaded here, so no arrow shows: each form is
-- told by the offset it leaves and the hint it spends.
function arrowForms()
    local hints, objects = getHintManager(), getObjectManager()
    local counter, register, table = objects:getCounter(), objects:getRegister(), objects:getTable(0)
    for _, sprite in ipairs({ counter, register, table }) do
        sprite:setOverheadX(5)
        sprite:setOverheadY(7)
    end
    hints:placeArrow(10, counter)
    check(counter:getOverheadX() == 0 and counter:getOverheadY() == 0, "two arguments: at offset 0, 0")
    hints:placeArrow(11, register, 12, -1)
    check(register:getOverheadX() == 12 and register:getOverheadY() == 7, "four arguments: the offset given, -1 keeps")
    check(not shouldShowHint(10) and not shouldShowHint(11), "each form spends its hint")

    hints:placeArrow(10, table, 1, 1)
    check(table:getOverheadX() == 5 and table:getOverheadY() == 7, "a spent hint places nothing")
    hints:placeArrow(12, getLevel():getLayer(1))
    check(shouldShowHint(12), "a node that is no game sprite gets no arrow and keeps the hint")
    hints:placeArrow(12, nil, 1, 1)
    check(shouldShowHint(12), "no node: nothing")
end

function peopleOfTheFirstDay()
    local people = getPeopleManager()
    check(people:getNorla():getType() == "norla", "the heroine")
    check(people:getCleaner() == nil, "no cleaner on the first day")
    check(people:getEntertainer() == nil, "no entertainer on the first day")
    local cleaner = people:createCleaner()
    check(cleaner ~= nil and cleaner:getType() == "cleaner", "createCleaner makes a cleaner")
    check(people:getCleaner() ~= nil and people:getCleaner():getPosition() ~= nil, "and it is the day's cleaner")
    local guest = people:createPerson("INGAME_PERSON_VELVO")
    check(guest ~= nil and guest:getAlpha() == 0, "createPerson makes an invisible person")
    local at = guest:getPosition()
    check(sameCell(at, getGrid():getNode(0, 30)) or sameCell(at, getGrid():getNode(25, 34)),
        "on an entry: " .. cellText(at))
    check(people:hasNotification("rush"), "the schedule's notification is pending")
    check(not people:hasNotification("no_such_rush"), "an unknown notification is not")
end

-- The second day asks for both.
function staffOfTheSecondDay()
    local people = getPeopleManager()
    check(people:getCleaner() ~= nil and people:getCleaner():getType() == "cleaner", "the cleaner")
    local entertainer = people:getEntertainer()
    check(entertainer ~= nil and entertainer:getPosition() ~= nil, "the entertainer")
end

function productsAndObjects()
    local product = getProductManager():createProduct("COFFEE")
    check(product ~= nil and product:getName() == "COFFEE", "createProduct by name")

    local objects = getObjectManager()
    local found = {
        { objects:getCounter(), "COUNTER", "getCounter" },
        { objects:getRegister(), "REGISTER", "getRegister" },
        { objects:getTelephone(), "TELEPHONE", "getTelephone" },
        { objects:getChocolates(), "CHOCOLATES", "getChocolates" },
        { objects:getObject("COFFEE_MACHINE"), "COFFEE_MACHINE", "getObject by id" },
    }
    for _, case in ipairs(found) do
        check(case[1] ~= nil and objectId(case[1]) == case[2], case[3])
    end
    check(objects:getObject("") == nil and objects:getObject("NO_SUCH_THING") == nil, "getObject of nothing")
    local telephone = objects:getTelephone()
    check(not telephone:isRinging(), "the telephone is silent")
    telephone:ring()
    check(telephone:isRinging(), "ring starts a call")
    check(objects:getRandomTable() ~= nil, "a random table")
    local tables = { { 0, true }, { 1, true }, { 2, false }, { -1, false } }
    for _, case in ipairs(tables) do
        check((objects:getTable(case[1]) ~= nil) == case[2], "getTable " .. case[1])
    end
    objects:addObject(tableDescription("table2.xml", 30, 28))
    local added = objects:getTable(2)
    check(added ~= nil and sameCell(added:getPosition(), getGrid():getNode(30, 28)), "addObject builds and places")
end

-- The sample layout without the plate of treats and the telephone.
function missingObjects()
    local objects = getObjectManager()
    check(objects:getChocolates() == nil, "getChocolates without a plate")
    check(objects:getTelephone() == nil, "getTelephone without a telephone")
    check(getGrid():getTelephoneNode() == nil, "nor its work cell")
    check(objects:getCounter() ~= nil, "the counter still stands")
end

function tasks()
    local norla = getPeopleManager():getNorla()
    local cell = getGrid():getNode(20, 30)
    local cases = {
        { newTask(norla, cell), "norla", cell, "a person's task with a work cell" },
        { newTask(getLevel(), nil), nil, nil, "the level's task without one" },
    }
    for _, case in ipairs(cases) do
        local task, person = case[1], case[1]:getPerson()
        check((person and person:getType()) == case[2], case[4] .. ": getPerson")
        local node = task:getWorknode()
        check(node == case[3] or sameCell(node, case[3]), case[4] .. ": getWorknode " .. cellText(node))
    end
end

function playerProfile()
    local player = getPlayer()
    check(player:getCurrentDayIndex() == 0 and player:getCurrentRestaurantIndex() == 0, "the day and restaurant")
    check(player:getCurrentResourceSection() == "restaurant_0", player:getCurrentResourceSection())
    player:setSeenIntro(true)
    check(seenIntro(), "setSeenIntro")
    check(not player:hasUpgradeByIdx(0, 5), "an upgrade not bought")
    unlockUpgrade(0, 5)
    check(player:hasUpgradeByIdx(0, 5), "a bought upgrade")
    for _, case in ipairs({ { -1, 0 }, { 5, 0 }, { 0, -1 }, { 0, 6 } }) do
        check(not player:hasUpgradeByIdx(case[1], case[2]), "no upgrade " .. case[1] .. ", " .. case[2])
    end
    player:setNeverShowHint(30)
    check(not shouldShowHint(30), "setNeverShowHint")
end

function levelLayers()
    local level = getLevel()
    for layer = 0, 5 do
        local node = level:getLayer(layer)
        check(node ~= nil and node:getTag() == layer, "layer " .. layer .. " is tagged with its index")
    end
    check(level:getLayer(-1) == nil and level:getLayer(6) == nil, "no layer outside 0 to 5")
end

function levelBalloon()
    local level = getLevel()
    check(level:getBubble() == nil, "no balloon gathers at the start")
    local balloon = newBalloon()
    level:setBubble(balloon)
    check(level:getBubble() ~= nil, "setBubble: the level's balloon")
    level:setBubble(nil)
    check(level:getBubble() == nil, "setBubble(nil) lets it go")
    level:setBubble(balloon)
    balloon:setObsolete(true)
    check(level:getBubble() == nil, "a balloon that leaves the tree is no longer the level's")
end

function scenePlaying()
    return getScene():isPlaying()
end
