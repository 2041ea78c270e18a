#include "game/script/ScriptTraceback.h"

#include <lua.hpp>

namespace {

// The frames shown, from the one that raised the error on.
constexpr int kShownFrames = 12;
// What one frame's line pushes at most before it is joined.
constexpr int kSlotsPerFrame = 4;

void PushWhere(lua_State* raw, lua_Debug& frame)
{
    lua_getinfo(raw, "Slnt", &frame);
    lua_pushfstring(raw, "\n\t%s:", frame.short_src);
    int pushed = 1;
    if (frame.currentline > 0) {
        lua_pushfstring(raw, "%d:", frame.currentline);
        ++pushed;
    }
    if (*frame.namewhat != '\0')
        lua_pushfstring(raw, " in function '%s'", frame.name);
    else if (*frame.what == 'm')
        lua_pushliteral(raw, " in main chunk");
    else if (*frame.what == 'C')
        lua_pushliteral(raw, " in ?");
    else
        lua_pushfstring(raw, " in function <%s:%d>", frame.short_src, frame.linedefined);
    ++pushed;
    if (frame.istailcall) {
        lua_pushliteral(raw, "\n\t(...tail calls...)");
        ++pushed;
    }
    lua_concat(raw, pushed);
}

} // namespace

int AddShortTraceback(lua_State* raw)
{
    // A stack that overflowed keeps room for this much; without it the
    // message goes on alone.
    if (!lua_checkstack(raw, kSlotsPerFrame + 3))
        return 1;
    if (lua_type(raw, 1) == LUA_TSTRING || lua_type(raw, 1) == LUA_TNUMBER)
        lua_pushvalue(raw, 1);
    else
        lua_pushstring(raw, luaL_typename(raw, 1));
    lua_pushliteral(raw, "\nstack traceback:");
    lua_concat(raw, 2);
    // Level 0 is this handler. lua_getstack walks from the innermost frame
    // down to the level asked for, so only the shown levels are walked.
    lua_Debug frame;
    int level = 1;
    for (; level <= kShownFrames && lua_getstack(raw, level, &frame); ++level) {
        PushWhere(raw, frame);
        lua_concat(raw, 2);
    }
    if (level > kShownFrames && lua_getstack(raw, level, &frame)) {
        lua_pushliteral(raw, "\n\t...");
        lua_concat(raw, 2);
    }
    return 1;
}
