-- Restaurant 1, day 9: the season's last day at the lodge; the fire is lit,
-- so paying guests add a heating tip, and the heroine says whether the
-- lantern upgrade makes it cosy.

function onDayBegin()
    walkInAndServe()
    local upgrades = getUpgradeManager()
    upgrades:setHeated(true)
    local line = "R1D9_WARM"
    if upgrades:hasUpgrade("DECO_LANTERN_BOTTOMLEFT") == UPGRADE_NOT_BOUGHT then
        line = "R1D9_COLD"
    end
    getPeopleManager():getNorla():qSayTimed(line, 2500)
end
