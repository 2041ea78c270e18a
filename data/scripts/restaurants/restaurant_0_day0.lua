-- Restaurant 0, day 0: the first day of the career.

function onLevelGlobals()
    firstDay = true
end

-- No story before the first day: the restaurant opens as soon as it is set up.
function onLevelInited()
    prepareRestaurant()
    local scene = getScene()
    if scene ~= nil then
        scene:startGame()
    end
end

-- The story button up left of the heroine, once the staff are in: on the
-- wall by the counter, clear of the coffee machine, its bubble and the
-- orders of the guests in line. A click makes her tell how the café came
-- to her, a puff of steam beside her.
function onDayBegin()
    getScene():setDropMood(true)
    local people = getPeopleManager()
    people:allPeopleWalkIn()
    callCourier()
    local norla = people:getNorla()
    norla:qButtonAction("new", "STORY", -136, -96)
    norla:qButtonAction("enable", "STORY")
    norla:qButtonAction("popin", "STORY")
end

function onClickButton(name)
    if name ~= "STORY" then
        return
    end
    local norla = getPeopleManager():getNorla()
    norla:buttonAction("disable", "STORY")
    local steam = norla:addParticleEffectAfter("EFFECT_STEAM")
    if steam ~= nil then
        steam:play()
    end
    norla:qAnimateWait("WORK_FRONT", 1)
    norla:qSay("R0D0_STORY_1")
    norla:qWait(400)
    norla:qSay("TEXT_R0D0_STORY_2")
    norla:qNotify("R0D0_STORY_TOLD")
end
