-- Scenarios of the script API on the sample day, each run as a coroutine by
-- ScriptApiSampleDayTest.cpp: frames(n) lets the game run n frames of 20 ms,
-- check(ok, what) reports a failure. The probes (sayingKey, animating, ...)
-- read what the API itself does not show.

function frames(n)
    coroutine.yield(n)
end

-- Frames until the condition holds; false after limit frames.
function waitFor(condition, limit)
    for _ = 1, limit or 500 do
        if condition() then
            return true
        end
        frames(1)
    end
    return condition()
end

function heroine()
    return getPeopleManager():getNorla()
end

-- The heroine, done with the walks the day gave her.
function idleHeroine()
    local norla = heroine()
    check(waitFor(function() return norla:isIdle() end), "the heroine is idle")
    return norla
end

-- The error text of a call, or nil when it succeeds.
function failureOf(call)
    local ok, message = pcall(call)
    if ok then
        return nil
    end
    return tostring(message)
end

function isGone(object)
    local message = failureOf(function() return object:getX() end)
    return message ~= nil and string.find(message, "object no longer exists", 1, true) ~= nil
end

function near(a, b)
    return math.abs(a - b) < 0.01
end

function animateThenSay()
    local norla = idleHeroine()
    norla:qAnimate("WORK_FRONT", 3, 10)
    norla:qSay("R0D0_STORY_1")
    check(waitFor(function() return balloonShown(norla) end, 10), "the balloon of a say after qAnimate shows")
    check(animating(norla), "qAnimate: the animation still runs while the balloon shows")
    norla:finishTask()

    norla:qAnimateWait("WORK_FRONT", 2, 10)
    norla:qSay("TEXT_R0D0_STORY_1")
    check(waitFor(function() return balloonShown(norla) end, 200), "the balloon of a say after qAnimateWait shows")
    check(not animating(norla), "qAnimateWait: the animation has ended before the balloon shows")
    norla:finishTask()
end

function sayKeys()
    local norla = idleHeroine()
    local cases = {
        { function() norla:qSay("R0D0_STORY_1") end, "TEXT_R0D0_STORY_1", "qSay adds the prefix" },
        { function() norla:qSay("TEXT_R0D0_STORY_1") end, "TEXT_R0D0_STORY_1", "qSay keeps a prefix" },
        { function() norla:qSay("NO_SUCH_LINE") end, "TEXT_NOTFOUND", "qSay of a missing key" },
        { function() norla:qSayTimed("NO_SUCH_LINE", 500) end, "TEXT_NOTFOUND", "qSayTimed of a missing key" },
        { function() norla:qSay2Choice("R0D0_STORY_1", "BUTTON_YES", "BUTTON_NO") end, "R0D0_STORY_1",
            "qSay2Choice keeps its key" },
    }
    for _, case in ipairs(cases) do
        case[1]()
        check(waitFor(function() return sayingKey(norla) ~= "" end, 10), case[3] .. ": a balloon opens")
        check(sayingKey(norla) == case[2], case[3] .. ": " .. sayingKey(norla))
        norla:finishTask()
    end
end

function sayChoiceForms()
    local norla = idleHeroine()
    local cases = {
        { function() norla:qSayChoice("R0D0_STORY_1", "A", "B", "preset") end, 2, "four arguments: two choices" },
        { function() norla:qSayChoice("R0D0_STORY_1", "A", "B", "C", "D", "preset") end, 4, "four choices" },
        { function() norla:qSayChoice("R0D0_STORY_1", "A", "B", "C", "", "preset", 900) end, 3, "timed, to the empty" },
    }
    for _, case in ipairs(cases) do
        case[1]()
        check(waitFor(function() return sayingKey(norla) ~= "" end, 10), case[3] .. ": a balloon opens")
        check(choiceCount(norla) == case[2], case[3] .. ": " .. choiceCount(norla) .. " choices")
        norla:finishTask()
    end
    local message = failureOf(function() norla:qSayChoice("R0D0_STORY_1", "A", "B") end)
    check(message ~= nil and string.find(message, "No matching overload found, candidates:", 1, true) ~= nil,
        "three arguments fit no qSayChoice")
end

function animateForms()
    local sprite = newActorSprite()
    sprite:setDefaultFrameRate(20)
    local cases = {
        { function() sprite:animate("IDLE", 2) end, 50, 2, "name and loops: the default rate" },
        { function() sprite:animate("IDLE", 3, 10) end, 100, 3, "with a rate" },
        { function() sprite:animate("IDLE", 4, true, 0) end, 50, 4, "rate 0 takes the default" },
        { function() sprite:animate("IDLE", -1, false, 25, true) end, 40, -1, "every argument" },
    }
    for _, case in ipairs(cases) do
        sprite:animate("", 0)
        case[1]()
        check(frameTime(sprite) == case[2], case[4] .. ": frame time " .. frameTime(sprite))
        check(loopsLeft(sprite) == case[3], case[4] .. ": loops " .. loopsLeft(sprite))
    end
    local message = failureOf(function() sprite:animate("IDLE") end)
    check(message ~= nil and string.find(message, "No matching overload found, candidates:", 1, true) ~= nil,
        "a name alone fits no animate")

    sprite:qAnimateWait("IDLE", 1, -5)
    frames(1)
    check(frameTime(sprite) == 50, "qAnimateWait with a negative rate takes the default")
end

function soundForms()
    local sprite = newActorSprite()
    sprite:playSound("SOUND_EATING_LOOP_0", true)
    check(loopUsers("SOUND_EATING_LOOP_0") == 1, "name and loop: a loop from section sound")
    sprite:playSound("SOUND_EATING_LOOP_0", "sound", true)
    check(loopUsers("SOUND_EATING_LOOP_0") == 2, "name, section and loop")
    sprite:playSound("SOUND_EATING_LOOP_0")
    sprite:playSound("SOUND_EATING_LOOP_0", "sound")
    check(loopUsers("SOUND_EATING_LOOP_0") == 2, "the one-shot forms start no loop")
    sprite:stopSound("SOUND_EATING_LOOP_0")
    sprite:stopSound("SOUND_EATING_LOOP_0")
    check(loopUsers("SOUND_EATING_LOOP_0") == 0, "two stops end both users")
    sprite:qPlaySound("SOUND_EATING_LOOP_0", true)
    check(loopUsers("SOUND_EATING_LOOP_0") == 0, "qPlaySound waits for its turn")
    frames(2)
    check(loopUsers("SOUND_EATING_LOOP_0") == 1, "qPlaySound plays in its turn")
    sprite:stopSound("SOUND_EATING_LOOP_0")
end

function blinkForms()
    -- call, frames of 20 ms, whether it has ended then, the alpha it ends at
    local cases = {
        { function(s) s:blink() end, 40, true, 1, "no arguments: three cycles" },
        { function(s) s:blink(1) end, 15, true, 1, "a count" },
        { function(s) s:blink(0.8, 0.2, 1) end, 15, true, 0.8, "two alphas and a count" },
        { function(s) s:blink(0.6, 0, 0, 0, 0, 0, 2) end, 1, true, 0.6, "all four times 0 end at once" },
        { function(s) s:blink(0) end, 150, false, nil, "a count of 0 never ends" },
    }
    for _, case in ipairs(cases) do
        local sprite = newActorSprite()
        sprite:setAlpha(0.5)
        case[1](sprite)
        frames(case[2])
        check(blinking(sprite) ~= case[3], case[5] .. ": still blinking " .. tostring(blinking(sprite)))
        if case[4] ~= nil then
            check(near(sprite:getAlpha(), case[4]), case[5] .. ": alpha " .. sprite:getAlpha())
        end
    end
    local sprite = newActorSprite()
    sprite:blink()
    frames(3)
    check(sprite:getAlpha() < 0.99, "blink fades out first")
end

-- Whether the scripted button stands at (x, y), give or take a pixel.
function buttonAt(name, x, y)
    local bx, by = string.match(buttonPlace(name), "^(%-?[%d.]+) (%-?[%d.]+)$")
    return bx ~= nil and math.abs(bx - x) <= 1 and math.abs(by - y) <= 1
end

function buttonForms()
    local norla = idleHeroine()
    norla:buttonAction("new", "SERVE")
    check(buttonAt("SERVE", norla:getScreenX(), norla:getScreenY()), "new: at the sprite")
    norla:buttonAction("delete", "SERVE")
    norla:buttonAction("new", "SERVE", 30, -90)
    check(buttonAt("SERVE", norla:getScreenX() + 30, norla:getScreenY() - 90), "new: beside the sprite")
    norla:qButtonAction("delete", "SERVE")
    check(buttonPlace("SERVE") ~= "", "qButtonAction waits for its turn")
    frames(3)
    check(buttonPlace("SERVE") == "", "qButtonAction deletes in its turn")
end

function overheadForms()
    local sprite = newActorSprite()
    sprite:createOverhead("INGAME_ARROW")
    check(sprite:getOverhead() ~= nil, "the name alone: an overhead from ingame")
    sprite:removeOverhead()
    sprite:createOverhead("INGAME_ARROW", "ingame")
    local overhead = sprite:getOverhead()
    check(overhead ~= nil, "name and section")
    sprite:removeOverhead()
    check(sprite:getOverhead() == nil, "removed")
    frames(1)
    check(isGone(overhead), "a kept overhead is gone after removeOverhead")
    sprite:setOverheadFrameTime(0)
    check(sprite:getOverheadFrameTime() == 1, "frame time 0 is stored as 1")
    sprite:setOverheadFrameTime(-20)
    check(sprite:getOverheadFrameTime() == 1, "a negative frame time is stored as 1")
end

function colors()
    local sprite = newActorSprite()
    sprite:setAlpha(0.25)
    sprite:setColor(1, 0.5, 0.25, 0)
    check(colorOf(sprite) == "0.25 0.50 0.25 0.00", "four numbers: colour only, " .. colorOf(sprite))
    sprite:setColor(0x80FF0000)
    check(colorOf(sprite) == "0.50 1.00 0.00 0.00", "one number: packed ARGB, " .. colorOf(sprite))
    sprite:createHighlight()
    sprite:setColor(0.5, 0, 1, 0)
    check(colorOf(sprite:getHighlight()) == "0.50 0.00 1.00 0.00", "the highlight takes all four")
    local message = failureOf(function() sprite:setColor(1, 0) end)
    check(message ~= nil and string.find(message, "No matching overload found, candidates:", 1, true) ~= nil,
        "two numbers fit no setColor")
end

function locationChain()
    local sprite = newActorSprite()
    sprite:setX(0)
    sprite:setY(0)
    sprite:addLocationAnimation(100, 0, 200, false, 0)
    sprite:addLocationAnimation(100, 100, 200, true, 1)
    frames(5)
    check(sprite:getX() > 0 and sprite:getX() < 100 and sprite:getY() == 0, "the first move runs alone")
    frames(8)
    check(near(sprite:getX(), 100) and sprite:getY() > 0 and sprite:getY() < 100,
        "the second starts where the first ended, after it")
    frames(12)
    check(isGone(sprite), "the remove flag removes the sprite on arrival")
end

function progressBars()
    local bar = newFillBar()
    bar:setProgress(0.5)
    bar:setProgress(0.5005)
    check(bar:getProgress() == 0.5, "a change of 0.0005 is ignored")
    bar:setProgress(0.51)
    check(near(bar:getProgress(), 0.51), "a change of 0.01 is taken")
    bar:setFillImage("ingame", "INGAME_BAR_FILL")
    check(bar:getFill():getWidth() > 0, "the fill takes its picture, section first")
    bar:setOrientation(1)
    check(bar:isVertical(), "orientation 1 is vertical")
    bar:setOrientation(7)
    check(bar:isVertical(), "an unknown orientation changes nothing")

end

function particles()
    local norla = idleHeroine()
    local cases = { { 0, 0 }, { 1, 25 }, { 30, 50 } }
    for _, case in ipairs(cases) do
        local effect = norla:addParticleEffectBefore("EFFECT_STEAM")
        check(follows(effect, norla), "the effect lands just after the node")
        effect:play()
        effect:addInitialTime(case[1])
        check(effect:isPlaying(), "the effect plays")
        check(effectMs(effect) == case[2], "addInitialTime " .. case[1] .. ": " .. effectMs(effect) .. " ms")
        effect:stop()
        effect:setObsolete(true)
    end
    check(norla:addParticleEffectAfter("NO_SUCH_EFFECT") == nil, "an unknown blueprint gives nil")
    check(norla:addParticleEffectAfter("LABEL_FLOATER_NORMAL") == nil, "a blueprint of another kind gives nil")
    check(looseSprite:addParticleEffectAfter("EFFECT_STEAM") == nil, "a node without parent gives nil")
end

function gridElements()
    local norla = idleHeroine()
    local element = asGridElement(norla)
    local node = element:getPosition()
    check(node ~= nil, "a grid element stands on a node")
    norla:setAlpha(0)
    element:setPosition(node)
    check(norla:getAlpha() == 1, "setPosition on a person reached as a GridElement runs the person's own")
end

-- The sprite goes; the script keeps it and uses it in every tick.
function keepReleasedSprite()
    kept = newActorSprite()
    kept:setObsolete(true)
    frames(1)
    check(isGone(kept), "the released sprite's method raises the error")
    onTick = function()
        kept:setX(1)
    end
end

-- "createB2Sprite" hands the game a sprite the script built; without the
-- hook, or with anything else, there is none.
function scriptSprites()
    local scene = getScene()
    check(scene:createB2Sprite() == nil, "without the hook there is no sprite")
    createB2Sprite = function() return B2Sprite() end
    local sprite = scene:createB2Sprite()
    check(sprite ~= nil, "the hook's sprite reaches the script")
    collectgarbage()
    sprite:setX(12)
    check(sprite:getX() == 12, "the sprite is the game's now")
    createB2Sprite = function() return {} end
    check(scene:createB2Sprite() == nil, "a plain table gives no sprite")
    createB2Sprite = nil
end
