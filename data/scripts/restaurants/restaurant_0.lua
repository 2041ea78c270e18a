-- Restaurant 0, for every day.

-- Every day of the restaurant begins with this; a day that has its own
-- onLevelInited calls it first.
function prepareRestaurant()
    local level = getLevel()
    if level ~= nil then
        level:setType("restaurant")
    end
end

onLevelInited = prepareRestaurant

-- The staff come in from the door when the day opens.
function onDayBegin()
    local people = getPeopleManager()
    if people ~= nil then
        people:allPeopleWalkIn()
    end
end

function onDayEnd()
    local people = getPeopleManager()
    if people ~= nil then
        people:allPeopleWalkOut()
    end
    warn("restaurant 0 has closed for the day")
end
