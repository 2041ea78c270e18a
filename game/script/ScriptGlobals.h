#pragma once
#include <luabind/scope.hpp>

// The global functions of the day's scripts, by job; RegisterScriptGlobals
// binds them all in one module block. Functions that need the running day
// (its playing scene, level or managers) do nothing and answer nil or 0
// without it.

namespace Qor2 {
class GameNode;
}

// Keeps a new object with the day's state until the state closes, so that
// one no node takes goes with the day instead of staying for good.
void KeepWithTheDay(Qor2::GameNode* node);

// Accessors of the day's managers, level and scene, and the object lookups.
luabind::scope ScriptAccessGlobals();
// Texts and constants: "getText", "getFloat", "getInteger".
luabind::scope ScriptTextGlobals();
// Money, score, floaters and the paying list of the running day.
luabind::scope ScriptDayGlobals();
// Control of the level's task queue.
luabind::scope ScriptTaskGlobals();
// New sprites, balloons and progress bars.
luabind::scope ScriptFactoryGlobals();
// The player's choices, the mouse, the music, random numbers, other files
// and the log.
luabind::scope ScriptHelperGlobals();
