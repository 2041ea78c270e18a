-- Hooks every restaurant shares; a restaurant's or a day's script replaces
-- any of them by defining a function of the same name.

-- The day's journal: how long the restaurant has been open (ms), how often
-- the day was paused, the groups that have left and when it closed.
journal = { openMs = 0, pauses = 0, groupsGone = 0 }

function onTick(ms)
    journal.openMs = journal.openMs + ms
end

function onPause(paused)
    if paused then
        journal.pauses = journal.pauses + 1
    end
end

function onNotify(message)
    if message == "restaurant closed" then
        journal.closedAtMs = journal.openMs
    end
end

-- The group's state numbers of leaving the counter and leaving the table.
local LEAVING_COUNTER = 5
local LEAVING_TABLE = 15

function onCustomerGroupStateChange(group, oldState, newState)
    if newState == LEAVING_COUNTER or newState == LEAVING_TABLE then
        journal.groupsGone = journal.groupsGone + 1
    end
end

-- The people manager asks before it lets the day end: nothing of ours waits.
function onAllTasksFinished()
    return true
end
