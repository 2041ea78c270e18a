-- The introductory day: out of the dark the heroine says hello, asks a new
-- player's name, and opens. One guest comes to the counter and is served
-- from order to pay, each step shown as it comes: the order shows above
-- the guest, the player has the coffee made at its machine, brings it and
-- takes the pay at the register. The day ends when the guest has paid.
-- Nobody loses patience while the player learns.

-- Where the guest orders (the front of the counter's line), and the door
-- the guest leaves by.
local GUEST_WAIT_X, GUEST_WAIT_Y = 36, 17
local EXIT_X, EXIT_Y = 49, 30
local GUEST_PAYS = 15
-- Served at once, the guest pays as a content guest does: in gold coins.
local CONTENT_MOOD = 2
-- Where the heroine says hello, just inside the door.
local HELLO_X, HELLO_Y = 8, 27
-- Where she stands to explain each step: her window opens above her, so
-- from here it leaves the guest's balloon, the counter, the coffee machine
-- and the register in sight.
local LESSON_X, LESSON_Y = 24, 25
local GUEST_ORDER = "COFFEE"
-- The order balloon's bottom above the guest, as over a guest at the
-- counter in the café.
local ORDER_ABOVE_GUEST = -96
local ANCHOR_BOTTOM = 7
-- Arrows at what to click next, each shown once.
local ARROW_COFFEE = 30
local ARROW_GUEST = 31
local ARROW_REGISTER = 32

-- The lesson on the event bar: ordered, made, brought, paid.
local MADE, SERVED, PAID = 0.25, 0.5, 1

local guest = nil
local order = nil
-- "making" while the coffee is wanted, "bringing" while it waits on the
-- tray, "serving" while the heroine brings it, "paying" until the pay.
local step = nil
local firstDay = true

local function lessonAt(progress)
    local bar = getEventBar()
    if bar ~= nil then
        bar:setProgress(progress)
    end
end

local function showLesson()
    local bar = getEventBar()
    if bar ~= nil then
        bar:setDescriptionText(getText("INTRO_LESSON"))
        bar:setLabelOutputInteger(true)
        bar:setStartAmount(0)
        bar:setTargetAmount(1)
        bar:setProgress(0)
        bar:animateToActive()
        bar:raiseCurtain()
    end
end

local function norla()
    return getPeopleManager():getNorla()
end

-- She walks there first; a step the player has already taken by then is
-- not explained. Nor is one while a click has given her work: her word
-- would wait for it and be said wherever the work took her, her window
-- hiding what it names. The arrow still shows the step.
local function explain(text)
    local explainedStep = step
    norla():qWalkToXY(LESSON_X, LESSON_Y)
    norla():qCallback(norla(), function()
        if step == explainedStep and not norla():hasTasksToDo() then
            norla():qSayTimed(text, 4000)
        end
    end)
end

local function arrowAt(arrow, target)
    local hints = getHintManager()
    if hints ~= nil and target ~= nil then
        hints:placeArrow(arrow, target)
    end
end

function onLevelInited()
    local level = getLevel()
    if level ~= nil then
        level:setType("restaurant")
    end
    -- The coffee takes the heroine a moment, as in the café.
    local coffee = getProduct(GUEST_ORDER)
    if coffee ~= nil then
        coffee:setWorkTime(1500)
        coffee:setWorkAnimation("WORK")
    end
    local scene = getScene()
    if scene == nil then
        return
    end
    scene:setDropMood(false)
    scene:showBlack(false)
    scene:qStartMovie(true, 0)
    scene:qFadeOutBlack()
    local heroine = norla()
    -- A few steps in from the door, so that she is seen while she talks.
    heroine:qWalkToXY(HELLO_X, HELLO_Y)
    heroine:qSayTimed("INTRO_HELLO", 2000)
    heroine:qSayYesNo("INTRO_FIRST_DAY")
    if isNewPlayer() then
        heroine:qSayAskName("INTRO_ASK_NAME")
    end
    scene:qFinishMovie()
    scene:qStartGame()
end

function onClickMessage(key, answer)
    if key == "INTRO_FIRST_DAY" then
        firstDay = answer ~= "no"
    end
end

-- The guest stands at the counter: the order shows, the tray comes out and
-- the heroine points at the coffee machine.
local function showOrder(person)
    order = createOrder()
    -- Its icons are laid out on the balloon as it is anchored when drawn.
    order:setAnchorPointType(ANCHOR_BOTTOM)
    order:addProduct(GUEST_ORDER)
    order:draw()
    order:setY(ORDER_ABOVE_GUEST)
    person:addChild(order)
    getTray():setVisible(true)
    step = "making"
    explain("INTRO_MAKE_COFFEE")
    arrowAt(ARROW_COFFEE, getProduct(GUEST_ORDER))
end

function onDayBegin()
    local people = getPeopleManager()
    if people == nil then
        return
    end
    people:allPeopleWalkIn()
    showLesson()
    if firstDay then
        norla():qSayTimed("INTRO_OPEN", 3000)
    else
        norla():qSayTimed("INTRO_WELCOME_BACK", 3000)
    end
    -- She steps out to explain while the guest comes in.
    norla():qWalkToXY(LESSON_X, LESSON_Y)
    guest = people:createPerson("INGAME_PERSON_GUEST")
    guest:setType("guest")
    guest:qWalkToXY(GUEST_WAIT_X, GUEST_WAIT_Y)
    -- The guest orders once at the counter and once the heroine has said
    -- her word and stepped out, so that their balloons do not cover each
    -- other.
    local waiting = 2
    local function orderWhenBothReady()
        waiting = waiting - 1
        if waiting == 0 then
            guest:qSayTimed("INTRO_GUEST_ORDER", 2000)
            guest:qCallback(guest, showOrder)
        end
    end
    norla():qCallback(guest, orderWhenBothReady)
    guest:qCallback(guest, orderWhenBothReady)
end

-- Only the guest's coffee is made today, once at a time; other products
-- wait for the café.
function onClickProduct(product)
    if step ~= "making" or product:getName() ~= GUEST_ORDER or not getTray():isEmpty() then
        return true
    end
    product:clearOverhead()
    product:queue(false)
    return false
end

-- The coffee is on the tray: the heroine points at the guest. Thrown off
-- the tray, it is made again.
local countOpenTime = onTick
function onTick(ms)
    countOpenTime(ms)
    if step == "making" and getTray():hasProduct(GUEST_ORDER) then
        step = "bringing"
        lessonAt(MADE)
        if guest:getHighlight() == nil then
            guest:createHighlight()
        end
        explain("INTRO_BRING")
        arrowAt(ARROW_GUEST, guest)
    elseif step == "bringing" and not getTray():hasProduct(GUEST_ORDER) then
        step = "making"
    end
end

-- The coffee is handed over: the order turns into the pay, and the guest
-- waits for the register.
local function serve(person)
    local tray = getTray()
    if not tray:hasProduct(GUEST_ORDER) then
        step = "making"
        return
    end
    tray:takeProduct(GUEST_ORDER)
    order:clear()
    order:setMoodIndicator(CONTENT_MOOD)
    order:draw()
    person:removeHighlight()
    step = "paying"
    addPayingCustomer(person)
    lessonAt(SERVED)
    person:qSayTimed("INTRO_GUEST_PAYS", 2000)
    -- Her word follows the guest's.
    norla():qWait(2000)
    explain("INTRO_TAKE_PAY")
    arrowAt(ARROW_REGISTER, getObjectManager():getRegister())
end

function onClickPerson(person)
    if step ~= "bringing" or person:getType() ~= "guest" then
        return false
    end
    step = "serving"
    person:clearOverhead()
    norla():qWalkToCounter()
    norla():qCallback(guest, serve)
    return true
end

-- The heroine has worked the register: the waiting guest has paid.
function onRegisterWorked()
    if step ~= "paying" then
        return
    end
    step = nil
    addScore(GUEST_PAYS)
    order:setVisible(false)
    lessonAt(PAID)
    guest:qSayTimed("INTRO_GUEST_THANKS", 1500)
    guest:qWalkToXY(EXIT_X, EXIT_Y)
    guest:qDestroy()
    -- Norla speaks once the guest's thanks are gone, so that each is read.
    norla():qWait(1500)
    norla():qSayTimed("INTRO_WELL_DONE", 3000)
    norla():qCallback(getScene(), function(scene)
        -- Played to its end: the next start goes straight to the map.
        local player = getPlayer()
        if player ~= nil then
            player:setSeenIntro(true)
        end
        scene:finishGame()
    end)
end
