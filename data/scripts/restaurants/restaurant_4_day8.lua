-- Restaurant 4, day 8: the neighbouring farmer comes for a bottle of juice
-- and waits at the register with his order; the register takes his money
-- when the player collects in time, else he puts it on his tab and goes.

local WAIT_MS = 4000
local JUICE_PRICE = 8
-- He waits right of the register: the heroine collects standing below it,
-- where she would stand over him. His order shows high and to his left,
-- clear of her head and on the screen.
local WAIT_COLUMN = 48
local WAIT_ROW = 16
local ORDER_X = -48
local ORDER_Y = -166

-- Where the farmer's juice stands: "coming", "waiting" at the register,
-- "paid" or "on his tab".
journal.farmer = "coming"

class 'Farmer' (B2Person)

function Farmer:__init()
    B2Person.__init(self, "COURIER")
    self.paid = false
end

function Farmer:onPlace()
    self:qWalkToXY(WAIT_COLUMN, WAIT_ROW)
    self:qCallback(self, function(farmer)
        farmer:showOrder()
        addPayingCustomer(farmer)
        journal.farmer = "waiting"
    end)
    self:qWait(WAIT_MS)
    self:qCallback(self, function(farmer)
        farmer:leaveUnpaid()
    end)
    self:qWalkToXY(49, 30)
    self:qDestroy()
end

function Farmer:showOrder()
    self.order = createOrder()
    self.order:addProduct("ORANGE_JUICE")
    self.order:setX(ORDER_X)
    self.order:setY(ORDER_Y)
    self:addChild(self.order)
    self.order:popIn()
end

-- The register collected from him.
function Farmer:onPay()
    self.paid = true
    journal.farmer = "paid"
    addScore(JUICE_PRICE)
    B2Person.onPay(self)
end

function Farmer:leaveUnpaid()
    if self.order ~= nil then
        self.order:popOut()
    end
    if not self.paid then
        removePayingCustomer(self)
        journal.farmer = "on his tab"
        -- His word goes ahead of the walk out, already queued.
        insert()
        self:qSayTimed("R4D8_TAB", 1500)
        append()
    end
end

function createPerson(kind)
    if kind == "farmer" then
        return Farmer()
    end
end

function onDayBegin()
    walkInAndServe()
    getPeopleManager():createPerson("farmer")
end
