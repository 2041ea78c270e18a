#include "engine/core/Application.h"
#include "engine/core/Lua.h"
#include "engine/gui/Dialog.h"

#include <lua.hpp>

namespace Qor2 {
namespace {

const luaL_Reg kDialogFunctions[] = {
    { "addComponent", Dialog::ScriptAddComponent },
    { nullptr, nullptr },
};

// The class set-up copies the class table "kora.Dialog" that a class script
// would define; dialogs have no class script, so an empty table stands in.
void EnsureClassTable()
{
    const boost::shared_ptr<Lua> lua = g_Application ? g_Application->GetLua() : nullptr;
    lua_State* raw = lua ? lua->Raw() : nullptr;
    if (!raw)
        return;
    LuaStackGuard guard(lua);
    lua_getglobal(raw, "kora");
    if (!lua_istable(raw, -1))
        return;
    lua_getfield(raw, -1, "Dialog");
    if (!lua_isnil(raw, -1))
        return;
    lua_newtable(raw);
    lua_setfield(raw, -3, "Dialog");
}

} // namespace

void Dialog::SetUpScriptClass()
{
    EnsureClassTable();
    SetupScriptClass(std::string(), this, kScriptClassName, "kora.Sprite", "Dialog", kDialogFunctions);
}

// Every check comes before anything with a destructor exists: an argument
// error leaves the function at once.
int Dialog::ScriptAddComponent(lua_State* raw)
{
    Dialog* dialog = dynamic_cast<Dialog*>(GetScriptSelf(raw, 1));
    if (!dialog)
        luaL_argerror(raw, 1, "not a Dialog");
    luaL_checktype(raw, 2, LUA_TTABLE);
    GameNode* component = GetScriptSelf(raw, 2);
    dialog->AddComponent(component, true);
    lua_pushvalue(raw, 2);
    return 1;
}

} // namespace Qor2
