-- Restaurant 0, for every day.

-- How long the heroine works at each product (ms) and what she does meanwhile.
workTimes = {
    COFFEE = { 1500, "WORK" },
    CAKE = { 800, "WORK" },
    BREAD = { 1200, "WORK" },
    CHEESE = { 1000, "WORK" },
}

-- Where the balloon of each ingredient's sandwich stands: over the board.
balloonPlaces = {
    BREAD = { 664, 376 },
    CHEESE = { 664, 376 },
}

rushText = "R0_RUSH"

-- The kitchen, the opening and the rush as in every restaurant; what
-- follows replaces the rest.
include("scripts/restaurants/campaign.lua")

-- Each day of this restaurant opens from its own script: without one the
-- kitchen is set up and the day waits.
onLevelInited = prepareRestaurant

-- The restaurant's own classes and hooks: each says once on the console that one of
-- its hooks ran, so a headless run shows them at work.
local told = {}
local function tell(what)
    if not told[what] then
        told[what] = true
        print("restaurant 0: " .. what)
    end
end

-- The products the heroine has finished today, in order.
finishedProducts = {}

-- The restaurant's guests are announced before they come in; the journal
-- counts them beside what the defaults keep.
journal.groupsAnnounced = 0

function onNotify(message)
    if message == "CustomerGroupAboutToEnter" then
        journal.groupsAnnounced = journal.groupsAnnounced + 1
    elseif message == "restaurant closed" then
        journal.closedAtMs = journal.openMs
    elseif message == "rush" then
        announceRush()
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

-- The staff come in from the door when the day opens.
function onDayBegin()
    local people = getPeopleManager()
    if people ~= nil then
        people:allPeopleWalkIn()
    end
    callCourier()
end

function onTaskComplete(actorType, taskType, target)
    if taskType == "ProductTask" and target ~= nil then
        table.insert(finishedProducts, target:getName())
        if target:isIngredient() then
            tell("ingredient moveToBubble")
        end
        carryFinishedProduct(target)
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

-- The courier calls when the day opens: in from the door to the counter's
-- left end, a word, and out again. Norla works at the counter's middle and
-- the first guests line up left of her, so the courier stands clear of both.
-- Once he has had his word, the day hears "courier spoke": a line of hers
-- waits for it, so that it never stands under his.
class 'Courier' (B2Person)

function Courier:__init()
    B2Person.__init(self, "COURIER")
    self.parcels = 1
end

function Courier:onCreate()
    tell("courier onCreate")
    B2Person.onCreate(self)
end

function Courier:onPlace()
    tell("courier onPlace with " .. self.parcels .. " parcel")
    self:qWalkToXY(33, 16)
    self:qSayTimed("R0_COURIER_HELLO", 1500)
    self:qNotify("courier spoke")
    self:qWalkToXY(49, 30)
    -- Gone at the door: the day's people no longer count it.
    self:qCallback(self, function(courier)
        tell("courier leaves")
    end)
    self:qDestroy()
end

function Courier:onTick(ms)
    tell("courier onTick")
end

function createPerson(kind)
    if kind == "courier" then
        return Courier()
    end
end

-- The day's opening calls the courier in through the people manager, whose
-- "createPerson" hook above makes it.
function callCourier()
    local people = getPeopleManager()
    if people ~= nil then
        people:createPerson("courier")
    end
end

-- The coffee is a product of the restaurant's own, whether the kitchen
-- makes it from its name or copies it onto the tray.
class 'Coffee' (Product)

function Coffee:__init(source)
    Product.__init(self, source)
end

function Coffee:onStateEnter(state)
    tell("coffee onStateEnter")
    Product.onStateEnter(self, state)
end

-- The coffee's timer shows how far the heroine's work on it has come.
function Coffee:onWorkUpdate(task, ms)
    local timer = self:getTimer()
    local total = self:getWorkTime()
    if timer ~= nil and total > 0 then
        if not timer:isVisible() then
            tell("coffee timer shown")
            timer:setVisible(true)
        end
        timer:setProgress(math.min(1, math.max(0, 1 - task:getDuration() / total)))
    end
    return Product.onWorkUpdate(self, task, ms)
end

function Coffee:onWorkComplete(task)
    tell("coffee onWorkComplete")
    local timer = self:getTimer()
    if timer ~= nil then
        timer:setVisible(false)
    end
    Product.onWorkComplete(self, task)
end

-- The sandwich's bread and cheese know when their balloon has merged.
class 'Ingredient' (Product)

function Ingredient:__init(source)
    Product.__init(self, source)
end

function Ingredient:onBubbleMerged()
    tell("ingredient onBubbleMerged")
    Product.onBubbleMerged(self)
end

function createProduct(source)
    local name = source
    if type(source) ~= "string" then
        name = source:getBase()
    end
    if name == "COFFEE" then
        tell("coffee made from " .. type(source))
        return Coffee(source)
    elseif name == "BREAD" or name == "CHEESE" then
        return Ingredient(source)
    end
end

-- The coffee machine lights up once it stands, and blinks when clicked.
class 'CoffeeMachine' (Appliance)

function CoffeeMachine:__init()
    Appliance.__init(self)
end

function CoffeeMachine:onPlace()
    tell("coffee machine onPlace")
    self:qCreateHighlight()
end

function CoffeeMachine:createHighlight()
    tell("coffee machine createHighlight")
    Appliance.createHighlight(self)
end

-- A click on the machine blinks it and sends the heroine to work there; the
-- appliance's work has no end of its own, so the machine sets how long.
function CoffeeMachine:onClick()
    tell("coffee machine onClick")
    self:blink(2)
    return Appliance.onClick(self)
end

function CoffeeMachine:onWorkStart(task)
    tell("coffee machine onWorkStart")
    task:setDuration(600)
    return Appliance.onWorkStart(self, task)
end

function CoffeeMachine:onWorkComplete(task)
    tell("coffee machine onWorkComplete")
end

function createObject(description)
    if description:getObjectId() == "COFFEE_MACHINE" then
        return CoffeeMachine()
    end
end
