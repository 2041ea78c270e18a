-- Restaurant 0, day 9: the café's busiest day opens after a short movie,
-- and the heroine calls her warning from the door, before she walks in.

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
    -- Her line goes ahead of the walk already queued.
    insert()
    getPeopleManager():getNorla():qSayTimed("R0D9_HELLO", 3000)
    append()
end
