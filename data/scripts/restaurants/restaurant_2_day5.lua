-- Restaurant 2, day 5: a welcome floats up where the player's pointer is
-- as the day opens.

function onDayBegin()
    walkInAndServe()
    createFloater(getText("R2D5_WELCOME"), getMouseX(), getMouseY(), 0)
end
