-- The introductory day: out of the dark the heroine says hello, asks a new
-- player's name, and opens. One guest comes in and waits at the register;
-- the day ends when the player has taken the guest's pay there. Nobody
-- loses patience while the player learns.

-- Where the guest waits for the register, and the door the guest leaves by.
local GUEST_WAIT_X, GUEST_WAIT_Y = 42, 17
local EXIT_X, EXIT_Y = 49, 30
local GUEST_PAYS = 15
-- Where the heroine says hello, just inside the door.
local HELLO_X, HELLO_Y = 8, 27

local guest = nil
local guestPaying = false
local firstDay = true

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

function onLevelInited()
    local level = getLevel()
    if level ~= nil then
        level:setType("restaurant")
    end
    local scene = getScene()
    if scene == nil then
        return
    end
    scene:setDropMood(false)
    scene:showBlack(false)
    scene:qStartMovie(true, 0)
    scene:qFadeOutBlack()
    local norla = getPeopleManager():getNorla()
    -- A few steps in from the door, so that she is seen while she talks.
    norla:qWalkToXY(HELLO_X, HELLO_Y)
    norla:qSayTimed("INTRO_HELLO", 2000)
    norla:qSayYesNo("INTRO_FIRST_DAY")
    if isNewPlayer() then
        norla:qSayAskName("INTRO_ASK_NAME")
    end
    scene:qFinishMovie()
    scene:qStartGame()
end

function onClickMessage(key, answer)
    if key == "INTRO_FIRST_DAY" then
        firstDay = answer ~= "no"
    end
end

-- The guest has come to the register: the player takes the pay there.
local function waitToPay(person)
    guestPaying = true
    addPayingCustomer(person)
    local bar = getEventBar()
    if bar ~= nil then
        bar:setProgress(0.5)
    end
    getPeopleManager():getNorla():qSayTimed("INTRO_TAKE_PAY", 3000)
end

function onDayBegin()
    local people = getPeopleManager()
    if people == nil then
        return
    end
    people:allPeopleWalkIn()
    showLesson()
    if firstDay then
        people:getNorla():qSayTimed("INTRO_OPEN", 3000)
    else
        people:getNorla():qSayTimed("INTRO_WELCOME_BACK", 3000)
    end
    guest = people:createPerson("INGAME_PERSON_GUEST")
    guest:setType("guest")
    guest:qWalkToXY(GUEST_WAIT_X, GUEST_WAIT_Y)
    guest:qSayTimed("INTRO_GUEST_ORDER", 2000)
    guest:qCallback(guest, waitToPay)
end

-- The heroine has worked the register: the waiting guest has paid.
function onRegisterWorked()
    if not guestPaying then
        return
    end
    guestPaying = false
    addScore(GUEST_PAYS)
    local bar = getEventBar()
    if bar ~= nil then
        bar:setProgress(1)
    end
    guest:qSayTimed("INTRO_GUEST_THANKS", 1500)
    guest:qWalkToXY(EXIT_X, EXIT_Y)
    guest:qDestroy()
    local norla = getPeopleManager():getNorla()
    norla:qSayTimed("INTRO_WELL_DONE", 2500)
    norla:qCallback(getScene(), function(scene)
        -- Played to its end: the next start goes straight to the map.
        local player = getPlayer()
        if player ~= nil then
            player:setSeenIntro(true)
        end
        scene:finishGame()
    end)
end
