-- Restaurant 2, day 9: the hotel's gala. A short movie opens the day, one
-- step after another; then the heroine gives a toast from the door, and the
-- player's clicks wait until she has finished.

function onLevelInited()
    prepareRestaurant()
    local scene = getScene()
    sequential()
    scene:qStartMovie(true, 1)
    scene:qWait(1200)
    scene:qFinishMovie()
    -- The day opens only once the movie is over, with everyone free again.
    blocker()
    parallel()
    scene:qStartGame()
end

function onDayBegin()
    walkInAndServe()
    local input = getInput()
    local norla = getPeopleManager():getNorla()
    input:setInputActive(false)
    -- She speaks from the door, ahead of her walk in.
    insert()
    norla:qSayTimed("R2D9_TOAST", 2500)
    norla:qCallback(norla, function()
        input:setInputActive(true)
    end)
    append()
end
