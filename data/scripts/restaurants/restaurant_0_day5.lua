-- Restaurant 0, day 5: the heroine asks whether the café should bake more
-- cake; the player's answer is kept with the profile's choices.

onLevelInited = openAtOnce

function onDayBegin()
    walkInAndServe()
    getPeopleManager():getNorla():qSayYesNo("R0D5_QUESTION")
end

function onClickMessage(text, answer)
    if text ~= "R0D5_QUESTION" then
        return
    end
    choose("R0D5_QUESTION", answer)
    local reply = "R0D5_NO"
    if answer == "yes" then
        reply = "R0D5_YES"
    end
    getPeopleManager():getNorla():qSayTimed(reply, 2000)
end
