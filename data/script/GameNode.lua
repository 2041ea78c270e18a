-- Script methods of every node. The native methods ("x", "setX", "parent",
-- "child", ...) sit beside these in the class metatable "kora.GameNode".
kora = kora or {}

kora.GameNode = {}

function kora.GameNode:moveTo(x, y)
    self:setX(x)
    self:setY(y)
    return self
end

function kora.GameNode:moveBy(dx, dy)
    return self:moveTo(self:x() + dx, self:y() + dy)
end

function kora.GameNode:show()
    return self:setVisible(true)
end

function kora.GameNode:hide()
    return self:setVisible(false)
end
