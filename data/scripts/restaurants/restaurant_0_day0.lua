-- Restaurant 0, day 0: the first day of the career.
--
-- The introductory day showed a guest at the counter from order to pay.
-- Today the first group that eats in shows the rest of a visit, each step
-- as it comes: the group takes a table and orders, the order is made (a
-- sandwich from two ingredients) and brought to the table, one of the group
-- pays at the register, and the table is cleared for the next guests. A
-- hint window pauses the day while it is read; an arrow shows what to click.

function onLevelGlobals()
    firstDay = true
end

-- No story before the first day: the restaurant opens as soon as it is set up.
function onLevelInited()
    prepareRestaurant()
    local scene = getScene()
    if scene ~= nil then
        scene:startGame()
    end
end

-- The story button up left of the heroine, once the staff are in: on the
-- wall by the counter, clear of the coffee machine, its bubble and the
-- orders of the guests in line. A click makes her tell how the café came
-- to her, a puff of steam beside her.
function onDayBegin()
    getScene():setDropMood(true)
    local people = getPeopleManager()
    people:allPeopleWalkIn()
    callCourier()
    local norla = people:getNorla()
    norla:qButtonAction("new", "STORY", -136, -96)
    norla:qButtonAction("enable", "STORY")
    norla:qButtonAction("popin", "STORY")
end

function onClickButton(name)
    if name ~= "STORY" then
        return
    end
    local norla = getPeopleManager():getNorla()
    norla:buttonAction("disable", "STORY")
    local steam = norla:addParticleEffectAfter("EFFECT_STEAM")
    if steam ~= nil then
        steam:play()
    end
    norla:qAnimateWait("WORK_FRONT", 1)
    norla:qSay("R0D0_STORY_1")
    norla:qWait(400)
    norla:qSay("TEXT_R0D0_STORY_2")
    norla:qNotify("R0D0_STORY_TOLD")
end

-- The lessons' hint windows (texts in properties/hints.xml) and arrows.
local HINT_DAY_GOAL = 22
local HINT_TABLE_GUESTS = 4
local HINT_MAKE_ORDER = 5
local HINT_BRING_ORDER = 6
local HINT_CLEAR_TABLE = 7
local ARROW_BREAD = 25
local ARROW_CHEESE = 26
local ARROW_BRING = 27
local ARROW_REGISTER = 28
local ARROW_CLEAR = 29

-- The group states the lessons follow (the game's numbers).
local WALKING_TO_TABLE = 6
local SEATED = 7
local ORDERED_AT_TABLE = 8
local PAYING = 14
local LEAVING_TABLE = 15

-- Where a table's order balloon stands above it, and how long it takes to
-- pop up there: the order is seen before the hint about it pauses the day.
local ORDER_ABOVE_TABLE = 60
local ORDER_POP_MS = 800
-- The arrow over a table, clear of its guests.
local TABLE_ARROW_Y = -70

-- The products an order may hold today: each is looked for in the lesson's
-- order, which is kept by name (the group is the game's to let go).
local MENU = { "COFFEE", "CAKE", "BREAD_CHEESE" }

-- The day's goal is told once the restaurant has been open a moment, in
-- the middle of the screen, before the first guests sit down.
local GOAL_HINT_AFTER_MS = 1500
local goalTold = false

-- The first table order being learnt: its table, what it asks for and the
-- time until its hint, until the tray holds all of it.
local lesson = nil
local lessonStarted = false

-- Tables stay all day where they stand: their place tells them apart.
local function sameTable(one, other)
    return one:getScreenX() == other:getScreenX() and one:getScreenY() == other:getScreenY()
end

local function hintAtTable(hint, place)
    local hints = getHintManager()
    if hints ~= nil then
        hints:openHint(hint, place:getScreenX(), place:getScreenY() - ORDER_ABOVE_TABLE)
    end
end

local function arrowOn(arrow, target, x, y)
    local hints = getHintManager()
    if hints ~= nil and target ~= nil then
        hints:placeArrow(arrow, target, x, y)
    end
end

-- Over a table, clear of its guests; on a product, where the game puts it.
local function arrowOverTable(arrow, place)
    arrowOn(arrow, place, 0, TABLE_ARROW_Y)
end

local function arrowOnProduct(arrow, name)
    arrowOn(arrow, getProduct(name), 0, 0)
end

local function startLesson(group)
    local place = group:getTable()
    local order = group:getOrder()
    if place == nil or order == nil then
        return
    end
    lessonStarted = true
    lesson = {
        place = place,
        wanted = {},
        sandwich = order:hasProduct("BREAD_CHEESE"),
        hintInMs = ORDER_POP_MS,
    }
    for _, product in ipairs(MENU) do
        if order:hasProduct(product) then
            table.insert(lesson.wanted, product)
        end
    end
end

local function teachMaking()
    hintAtTable(HINT_MAKE_ORDER, lesson.place)
    -- The coffee was learnt on the introductory day; the sandwich is new.
    if lesson.sandwich then
        arrowOnProduct(ARROW_BREAD, "BREAD")
        arrowOnProduct(ARROW_CHEESE, "CHEESE")
    end
end

local function trayHoldsLesson()
    local tray = getTray()
    for _, product in ipairs(lesson.wanted) do
        if not tray:hasProduct(product) then
            return false
        end
    end
    return true
end

-- The day's goal, once. The order has popped up: how it is made. The tray
-- carries all of it: it is brought to the table.
local countOpenTime = onTick
function onTick(ms)
    countOpenTime(ms)
    if not goalTold and journal.openMs >= GOAL_HINT_AFTER_MS then
        goalTold = true
        local hints = getHintManager()
        if hints ~= nil then
            hints:openHint(HINT_DAY_GOAL, -1, -1)
        end
    end
    if lesson == nil then
        return
    end
    if lesson.hintInMs > 0 then
        lesson.hintInMs = lesson.hintInMs - ms
        if lesson.hintInMs <= 0 then
            teachMaking()
        end
    elseif trayHoldsLesson() then
        hintAtTable(HINT_BRING_ORDER, lesson.place)
        arrowOverTable(ARROW_BRING, lesson.place)
        lesson = nil
    end
end

local countGone = onCustomerGroupStateChange
function onCustomerGroupStateChange(group, oldState, newState)
    countGone(group, oldState, newState)
    local place = group:getTable()
    if place == nil then
        return
    end
    if newState == SEATED and oldState == WALKING_TO_TABLE then
        hintAtTable(HINT_TABLE_GUESTS, place)
    elseif newState == ORDERED_AT_TABLE and not lessonStarted then
        startLesson(group)
    elseif newState == PAYING then
        arrowOn(ARROW_REGISTER, getObjectManager():getRegister(), 0, 0)
    elseif newState == LEAVING_TABLE and oldState == PAYING then
        hintAtTable(HINT_CLEAR_TABLE, place)
        arrowOverTable(ARROW_CLEAR, place)
    elseif newState == LEAVING_TABLE and lesson ~= nil and sameTable(place, lesson.place) then
        -- The group left before its order came: nothing is brought there.
        lesson = nil
    end
end

-- A product's arrow goes with the click that orders it.
local HINT_ARROW_TAG = 12345
local orderOnTray = onClickProduct
function onClickProduct(product)
    local arrow = product:getOverhead()
    if arrow ~= nil and arrow:getTag() == HINT_ARROW_TAG then
        product:clearOverhead()
    end
    return orderOnTray(product)
end
