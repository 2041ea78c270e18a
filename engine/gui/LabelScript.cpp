/*
 * Lets Lua scripts read and set a label's text, and lets animation tables change it. The script
 * functions take the label from their first argument, check the arguments and go through SetText,
 * so a derived label's override runs as well. Animate first has the sprite's part of the table
 * handled and then queues a SetText call if the table holds a text.
 */
#include "engine/core/LuaState.h"
#include "engine/core/ScriptArguments.h"
#include "engine/gui/Label.h"
#include "engine/scene/ModifierMethodParamRef.h"

#include <lua.hpp>

#include <string>

// The native methods of "kora.Label", under the rule of ScriptArguments.h.
namespace Qor2 {
namespace {

Label* GetLabelSelf(lua_State* raw)
{
    // luaL_argerror does not return, so callers always get a usable label.
    Label* label = dynamic_cast<Label*>(GameNode::GetScriptSelf(raw, 1));
    if (!label)
        luaL_argerror(raw, 1, "not a C++ object");
    return label;
}

// The text or number of the second argument; raises the string type error
// for anything else.
const char* CheckTextArgument(lua_State* raw)
{
    // Index 2 is empty here, so this call raises the type error before the argument count is
    // examined.
    if (lua_gettop(raw) < 2)
        luaL_checkstring(raw, 2);
    RequireExactly(raw, 2, 3);
    return luaL_checkstring(raw, 2);
}

const luaL_Reg kLabelFunctions[] = {
    { "text", Label::ScriptText },
    { "setText", Label::ScriptSetText },
    { "setTextID", Label::ScriptSetTextID },
    { nullptr, nullptr },
};

} // namespace

void Label::SetUpScriptClass()
{
    SetupScriptClass(std::string(), this, kScriptClassName, "kora.Sprite", "Label", kLabelFunctions);
}

int Label::ScriptText(lua_State* raw)
{
    Label* label = GetLabelSelf(raw);
    RefuseMoreThan(raw, 1, 2);
    const std::string& text = label->GetText().GetString();
    lua_pushlstring(raw, text.data(), text.size());
    return 1;
}

int Label::ScriptSetText(lua_State* raw)
{
    Label* label = GetLabelSelf(raw);
    const char* text = CheckTextArgument(raw);
    label->SetText(UTF8String(text));
    return 0;
}

int Label::ScriptSetTextID(lua_State* raw)
{
    Label* label = GetLabelSelf(raw);
    const char* key = CheckTextArgument(raw);
    // The key is resolved once, now; the label receives only the resulting text.
    label->SetText(GetGlobalText(key));
    return 0;
}

Modifier* Label::Animate(const boost::shared_ptr<LuaState>& state, int32_t durationMs)
{
    Modifier* last = Sprite::Animate(state, durationMs);
    lua_State* raw = state ? state->Raw() : nullptr;
    if (!raw || !lua_istable(raw, -1))
        return last;
    // An absolute index, because the pushes below move what -1 refers to.
    const int table = lua_gettop(raw);
    lua_getfield(raw, table, "text");
    const bool hasText = lua_type(raw, -1) == LUA_TSTRING || lua_type(raw, -1) == LUA_TNUMBER;
    // Copied before the pop, as Lua may free the string once it leaves the stack.
    const std::string text = hasText ? std::string(lua_tostring(raw, -1)) : std::string();
    lua_pop(raw, 1);
    if (!hasText)
        return last;
    // Without a client table the text goes to this label. A client table whose node is missing or
    // no longer live sets this to null, and no text is queued.
    GameNode* client = this;
    lua_getfield(raw, table, "client");
    if (lua_istable(raw, -1)) {
        // Not the raising lookup: animations are also built from native code.
        lua_getfield(raw, -1, "__cpp");
        void* node = lua_type(raw, -1) == LUA_TLIGHTUSERDATA ? lua_touserdata(raw, -1) : nullptr;
        client = node && IsLiveNode(node) ? static_cast<GameNode*>(node) : nullptr;
        lua_pop(raw, 1);
    }
    // From here the stack is as the caller left it, with the table on top.
    lua_pop(raw, 1);
    if (!client)
        return last;
    Modifier* queued = QueueAnimationModifier(
        new ModifierMethodParamRef<Label, UTF8String>(&Label::SetText, UTF8String(text)), client, durationMs);
    return queued ? queued : last;
}

} // namespace Qor2
