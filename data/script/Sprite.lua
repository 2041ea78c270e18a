-- Script methods of sprites, added to those of kora.GameNode in the class
-- metatable "kora.Sprite".
kora = kora or {}

kora.Sprite = {}

-- Runs fn once per frame until it answers false or nil.
function kora.Sprite:every(fn)
    self:doOften(function(node, ms)
        if not fn(node, ms) then
            node:doOften(nil)
        end
    end)
    return self
end
