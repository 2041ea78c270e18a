-- Restaurant 0, day 6: market day. The heroine asks whether the farmers
-- will come, and answers the player's guess.

onLevelInited = openAtOnce

function onDayBegin()
    walkInAndServe()
    getPeopleManager():getNorla():qSayYesNo("R0D6_QUESTION")
end

function onClickMessage(text, answer)
    if text ~= "R0D6_QUESTION" then
        return
    end
    local reply = "R0D6_NO"
    if answer == "yes" then
        reply = "R0D6_YES"
    end
    getPeopleManager():getNorla():qSayTimed(reply, 2000)
end
