-- Hooks every restaurant shares; a restaurant's or a day's script replaces
-- any of them by defining a function of the same name.

-- The people manager asks before it lets the day end: nothing of ours waits.
function onAllTasksFinished()
    return true
end
