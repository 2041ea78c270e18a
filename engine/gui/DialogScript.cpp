#include "engine/gui/Dialog.h"

#include <lua.hpp>

namespace Qor2 {
namespace {

const luaL_Reg kDialogFunctions[] = {
    { "addComponent", Dialog::ScriptAddComponent },
    { nullptr, nullptr },
};

} // namespace

void Dialog::SetUpScriptClass()
{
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
