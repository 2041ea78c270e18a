-- The introductory day: out of the dark the heroine says hello in a short
-- movie, then the restaurant opens. Its guests never lose their patience
-- while the player learns.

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
    getPeopleManager():getNorla():qSayTimed("INTRO_HELLO", 2000)
    scene:qFinishMovie()
    scene:qStartGame()
end
