-- Restaurant 0, for every day.

-- How long the heroine works at each product (ms) and what she does meanwhile.
local workTimes = {
    COFFEE = { 1500, "WORK" },
    CAKE = { 800, "WORK" },
    BREAD = { 1200, "WORK" },
    CHEESE = { 1000, "WORK" },
}

-- Where the balloon of each ingredient's sandwich stands: over the board.
local balloonPlaces = {
    BREAD = { 664, 376 },
    CHEESE = { 664, 376 },
}

-- The products the heroine has finished today, in order.
finishedProducts = {}

-- Every day of the restaurant begins with this; a day that has its own
-- onLevelInited calls it first.
function prepareRestaurant()
    local level = getLevel()
    if level ~= nil then
        level:setType("restaurant")
    end
    for name, work in pairs(workTimes) do
        local product = getProduct(name)
        if product ~= nil then
            product:setWorkTime(work[1])
            product:setWorkAnimation(work[2])
        end
    end
    for name, place in pairs(balloonPlaces) do
        local product = getProduct(name)
        if product ~= nil then
            product:setBubbleX(place[1])
            product:setBubbleY(place[2])
        end
    end
end

onLevelInited = prepareRestaurant

-- The later days open as soon as they are set up, with waiting guests losing
-- patience from the start; a day's script names these as its hooks.
function openAtOnce()
    prepareRestaurant()
    getScene():startGame()
end

function walkInAndServe()
    getScene():setDropMood(true)
    getPeopleManager():allPeopleWalkIn()
end

-- The restaurant's guests are announced before they come in; the journal
-- counts them beside what the defaults keep.
journal.groupsAnnounced = 0

function onNotify(message)
    if message == "CustomerGroupAboutToEnter" then
        journal.groupsAnnounced = journal.groupsAnnounced + 1
    elseif message == "restaurant closed" then
        journal.closedAtMs = journal.openMs
    elseif message == "rush" then
        -- The day's description announces a rush: the heroine warns the player.
        getPeopleManager():getNorla():qSayTimed("R0_RUSH", 2000)
    elseif message == "R0D0_STORY_TOLD" then
        -- The first day's story is told: its button goes.
        getPeopleManager():getNorla():buttonAction("delete", "STORY")
    end
end

-- A table serves, clears or seats by its own click; the journal counts the
-- clicks.
journal.tableClicks = 0

function onClickTable(table)
    journal.tableClicks = journal.tableClicks + 1
    return false
end

-- A click on a product orders it on the heroine's tray (ingredients of one
-- recipe share a place); the product's own click then sends her to make it.
function onClickProduct(product)
    if product:isQueuableToTray() then
        product:queue()
    end
    return false
end

-- The staff come in from the door when the day opens.
function onDayBegin()
    local people = getPeopleManager()
    if people ~= nil then
        people:allPeopleWalkIn()
    end
end

function onTaskComplete(actorType, taskType, target)
    if taskType == "ProductTask" and target ~= nil then
        table.insert(finishedProducts, target:getName())
        -- An ingredient goes into the balloon, whose merged dish goes onto
        -- the tray; anything else is carried at once.
        if target:isIngredient() then
            target:moveToBubble()
        else
            target:moveToTray()
        end
    end
end

function onDayEnd()
    local people = getPeopleManager()
    if people ~= nil then
        people:allPeopleWalkOut()
    end
    warn("restaurant 0 has closed for the day: " .. journal.groupsAnnounced .. " groups came, "
        .. journal.groupsGone .. " have left")
end
