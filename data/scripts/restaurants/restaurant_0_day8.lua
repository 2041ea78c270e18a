-- Restaurant 0, day 8: the restaurant's script serves it as it stands.

onLevelInited = openAtOnce
onDayBegin = walkInAndServe
