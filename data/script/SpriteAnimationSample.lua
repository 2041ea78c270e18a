-- A sample script animation, built with the sprite's animation table.
--
-- kora.playSpriteArrival(sprite, onDone) slides the sprite in from the left
-- while it fades in, then turns it once round while it grows and fades to
-- half (side by side: the next step waits for the longer of the two), blinks
-- it twice, tints it and calls onDone with the sprite.
--
-- Every addSequentialAnimation step starts when the step before has ended;
-- all keys of one table start together. The first argument of
-- addSequentialAnimation is not used.
kora = kora or {}

function kora.playSpriteArrival(sprite, onDone)
    local x = sprite:x()
    sprite:beginAnimation()
    sprite:addSequentialAnimation(nil, {duration = 0, dx = -300, alpha = 0})
    sprite:addSequentialAnimation(nil, {duration = 600, x = x, alpha = 1, style = "easeOut"})

    sprite:beginSimultaneousAnimation()
    sprite:addSequentialAnimation(nil, {duration = 800, drotation = 360, style = "easeInOut"})
    sprite:addSequentialAnimation(nil, {duration = 500, scale = 1.5, alpha = 0.5})
    sprite:endSimultaneousAnimation()

    for _ = 1, 2 do
        sprite:addSequentialAnimation(nil, {visible = false})
        sprite:addSequentialAnimation(nil, {delay = 100})
        sprite:addSequentialAnimation(nil, {visible = true})
        sprite:addSequentialAnimation(nil, {delay = 100})
    end

    sprite:addSequentialAnimation(nil, {
        color = {alpha = 0.5, red = 1, green = 0.8, blue = 0.6},
        call = onDone,
    })
    return sprite
end
