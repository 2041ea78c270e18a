-- The introductory day: out of the dark the heroine says hello in a short
-- movie, then the restaurant opens and she shows the player round; the day
-- ends when she is done.

function onLevelInited()
    local level = getLevel()
    if level ~= nil then
        level:setType("restaurant")
    end
    local scene = getScene()
    if scene == nil then
        return
    end
    scene:showBlack(false)
    scene:qStartMovie(true, 0)
    scene:qFadeOutBlack()
    getPeopleManager():getNorla():qSayTimed("INTRO_HELLO", 2000)
    scene:qFinishMovie()
    scene:qStartGame()
end

function onDayBegin()
    local people = getPeopleManager()
    people:allPeopleWalkIn()
    people:getNorla():qSayTimed("INTRO_OPEN", 3000)
    getScene():qWait(6000)
    getScene():qFinishGame()
end
