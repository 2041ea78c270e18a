-- Restaurant 3, day 8: a quiet morning in the garden: the music fades out
-- as the heroine comes in and listens to the birds.

function onDayBegin()
    walkInAndServe()
    pauseMusic()
    getPeopleManager():getNorla():qSayTimed("R3D8_QUIET", 3000)
end
