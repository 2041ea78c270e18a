-- Restaurant 0, day 9: the café's busiest day opens after a short movie,
-- and the heroine warns of what is coming.

function onLevelInited()
    prepareRestaurant()
    local scene = getScene()
    scene:qStartMovie(true, 1)
    scene:qWait(1500)
    scene:qFinishMovie()
    scene:qStartGame()
end

function onDayBegin()
    walkInAndServe()
    getPeopleManager():getNorla():qSayTimed("R0D9_HELLO", 3000)
end
