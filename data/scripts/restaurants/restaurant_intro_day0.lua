-- The introductory day: its guests never lose their patience while the
-- player learns.

function onLevelInited()
    local scene = getScene()
    if scene ~= nil then
        scene:setDropMood(false)
        scene:startGame()
    end
end
