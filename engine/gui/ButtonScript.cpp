#include "engine/gui/Button.h"

#include "engine/core/LuaRef.h"
#include "engine/core/LuaState.h"
#include "engine/scene/ModifierMethodParam.h"

#include <lua.hpp>

// The native methods of "kora.Button". Errors are raised through the script
// library, which leaves the function at once, so no object with a destructor
// is alive when a check fails.
namespace Qor2 {
namespace {

Button* ScriptButton(lua_State* raw)
{
    Button* button = dynamic_cast<Button*>(GameNode::GetScriptSelf(raw, 1));
    if (!button)
        luaL_argerror(raw, 1, "not a Button");
    return button;
}

const luaL_Reg kFunctions[] = {
    { "enabled", Button::ScriptEnabled },
    { "isEnabled", Button::ScriptEnabled },
    { "setEnabled", Button::ScriptSetEnabled },
    { nullptr, nullptr },
};

// The button named by the animation table's "client", or this one when the
// table has none; null when the client is not a live button.
Button* AnimationClient(lua_State* raw, int table, Button* self)
{
    lua_getfield(raw, table, "client");
    Button* client = self;
    if (!lua_isnil(raw, -1)) {
        client = nullptr;
        // Not the raising lookup: animations are also built from native code.
        if (lua_istable(raw, -1)) {
            lua_getfield(raw, -1, "__cpp");
            void* node = lua_type(raw, -1) == LUA_TLIGHTUSERDATA ? lua_touserdata(raw, -1) : nullptr;
            if (node && GameNode::IsLiveNode(node))
                client = dynamic_cast<Button*>(static_cast<GameNode*>(node));
            lua_pop(raw, 1);
        }
    }
    lua_pop(raw, 1);
    return client;
}

} // namespace

Modifier* Button::Animate(const boost::shared_ptr<LuaState>& state, int32_t durationMs)
{
    Modifier* last = Sprite::Animate(state, durationMs);
    lua_State* raw = state ? state->Raw() : nullptr;
    if (!raw || !lua_istable(raw, -1))
        return last;
    const int table = lua_gettop(raw);
    lua_getfield(raw, table, "enabled");
    const bool present = !lua_isnil(raw, -1);
    const bool enabled = lua_toboolean(raw, -1) != 0;
    lua_pop(raw, 1);
    if (!present)
        return last;
    Button* client = AnimationClient(raw, table, this);
    if (!client)
        return last;
    Modifier* step = QueueAnimationModifier(
        ModifierMethodParam<Button, bool>::Create(client, enabled, &Button::SetEnabled), client, durationMs);
    return step ? step : last;
}

void Button::SetUpScriptClass()
{
    SetupScriptClass("", this, kScriptClassName, "kora.Sprite", "Button", kFunctions);
}

int Button::ScriptEnabled(lua_State* raw)
{
    lua_pushboolean(raw, ScriptButton(raw)->IsEnabled());
    return 1;
}

int Button::ScriptSetEnabled(lua_State* raw)
{
    if (lua_gettop(raw) == 0)
        return luaL_error(raw, "value expected");
    Button* button = ScriptButton(raw);
    // A missing value reads as nil, which turns the button off.
    button->SetEnabled(lua_toboolean(raw, 2) != 0);
    lua_pushvalue(raw, 1);
    return 1;
}

} // namespace Qor2
