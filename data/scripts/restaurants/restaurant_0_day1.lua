-- Restaurant 0, day 1: the entertainer's first day; the heroine greets the player on her way in.

-- A short movie first: the bars come in over the day's second tune, then
-- the restaurant opens.
function onLevelInited()
    prepareRestaurant()
    local scene = getScene()
    if scene ~= nil then
        scene:qStartMovie(true, 1)
        scene:qWait(1500)
        scene:qFinishMovie()
        scene:qStartGame()
    end
end

-- She walks in to the counter while the courier brings the parcel.
function onDayBegin()
    getScene():setDropMood(true)
    getPeopleManager():allPeopleWalkIn()
    callCourier()
end

-- Once the courier has spoken, she does: a line that goes by itself, one
-- that waits for a click, and a question. Her balloon would stand over his,
-- a step beside her.
local notifyRestaurant = onNotify
function onNotify(message)
    notifyRestaurant(message)
    if message ~= "courier spoke" then
        return
    end
    local norla = getPeopleManager():getNorla()
    norla:qSayTimed("R0D1_HELLO", 2500)
    norla:qSay("R0D1_CLICK")
    norla:qSayYesNo("R0D1_QUESTION")
end

function onClickMessage(text, answer)
    if text ~= "R0D1_QUESTION" then
        return
    end
    local reply = "R0D1_NO"
    if answer == "yes" then
        reply = "R0D1_YES"
    end
    getPeopleManager():getNorla():qSayTimed(reply, 1500)
end
