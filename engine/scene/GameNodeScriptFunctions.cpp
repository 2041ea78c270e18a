/*
 * Binds Lua method names to native functions that act on a node. The usual path is to resolve the
 * node from argument 1 with GetScriptSelf, which raises a Lua error for a table without a live
 * node, then check the other arguments, call the node and hand back a result. Nodes go back to the
 * script through PushScriptTable, which gives nil where there is no table to give.
 */
#include "engine/scene/GameNode.h"

#include "engine/core/ScriptArguments.h"

#include <lua.hpp>

#include <cstring>
#include <string>

// The native methods of "kora.GameNode", under the rule of ScriptArguments.h.
namespace Qor2 {
namespace {

// Both tables are resolved to live nodes before the move runs, so a bad second argument raises its
// error with the tree still unchanged.
int MoveNextTo(lua_State* raw, void (*move)(GameNode*, GameNode*))
{
    GameNode* self = GameNode::GetScriptSelf(raw, 1);
    RequireExactly(raw, 2, 3);
    GameNode* other = GameNode::GetScriptSelf(raw, 2);
    move(self, other);
    return kReturnLastArgument;
}

int SetCoordinate(lua_State* raw, void (GameNode::*set)(float))
{
    GameNode* self = GameNode::GetScriptSelf(raw, 1);
    // With no second argument luaL_checkany raises Lua's own missing-value error before the count
    // is judged.
    if (lua_gettop(raw) < 2)
        luaL_checkany(raw, 2);
    RequireExactly(raw, 2, 3);
    // Numeric strings such as "12.5" pass as well, by Lua's usual conversion; anything else raises
    // an error before the node is touched.
    const lua_Number value = luaL_checknumber(raw, 2);
    (self->*set)(static_cast<float>(value));
    return kReturnLastArgument;
}

// SetUpGameNodeClass copies these entries into the class table until it meets the null name, so
// that entry must stay last. The class script is loaded afterwards, and its functions replace
// those of the same name.
const luaL_Reg kFunctions[] = {
    { "__tostring", GameNode::ScriptToString },
    { "bringToFront", GameNode::ScriptBringToFront },
    { "cancelAnimation", GameNode::ScriptCancelAnimation },
    { "cancelAnimations", GameNode::ScriptCancelAnimations },
    { "child", GameNode::ScriptChild },
    { "isVisible", GameNode::ScriptIsVisible },
    { "doOften", GameNode::ScriptDoOften },
    { "moveBehind", GameNode::ScriptMoveBehind },
    { "moveInFrontOf", GameNode::ScriptMoveInFrontOf },
    { "parent", GameNode::ScriptParent },
    { "parentX", GameNode::ScriptParentX },
    { "parentY", GameNode::ScriptParentY },
    { "screenX", GameNode::ScriptScreenX },
    { "screenY", GameNode::ScriptScreenY },
    { "removeFromParent", GameNode::ScriptRemoveFromParent },
    { "setVisible", GameNode::ScriptSetVisible },
    { "visible", GameNode::ScriptIsVisible },
    { "x", GameNode::ScriptX },
    { "y", GameNode::ScriptY },
    { "setX", GameNode::ScriptSetX },
    { "setY", GameNode::ScriptSetY },
    { nullptr, nullptr },
};

} // namespace

const luaL_Reg* GameNode::GetScriptFunctions()
{
    return kFunctions;
}

int GameNode::ScriptToString(lua_State* raw)
{
    // GetScriptSelf is not used here because it raises an error: the class table itself, or a
    // table whose node is gone, must still turn into text.
    GameNode* node = nullptr;
    if (lua_istable(raw, 1)) {
        lua_pushstring(raw, "__cpp");
        lua_rawget(raw, 1);
        void* object = lua_type(raw, -1) == LUA_TLIGHTUSERDATA ? lua_touserdata(raw, -1) : nullptr;
        lua_pop(raw, 1);
        // The address is checked against the live nodes before it is used, since the table can
        // outlive its node.
        if (object && IsLiveNode(object))
            node = static_cast<GameNode*>(object);
    }
    if (!node) {
        lua_pushstring(raw, "GameNode metatable?");
        return 1;
    }
    const std::string text = node->ToString();
    lua_pushlstring(raw, text.data(), text.size());
    return 1;
}

int GameNode::ScriptBringToFront(lua_State* raw)
{
    GameNode* node = GetScriptSelf(raw, 1);
    RefuseMoreThan(raw, 1, 2);
    // Adding the node to its own parent again is what reorders it; a node without a parent is left
    // as it is.
    if (GameNode* parent = node->GetParent())
        parent->AddChildKeepScreenPosition(node);
    return kReturnLastArgument;
}

int GameNode::ScriptCancelAnimation(lua_State* raw)
{
    GetScriptSelf(raw, 1);
    return 0;
}

int GameNode::ScriptCancelAnimations(lua_State* raw)
{
    GameNode* node = GetScriptSelf(raw, 1);
    node->CancelModifiers();
    node->CancelAnimations();
    return kReturnLastArgument;
}

int GameNode::ScriptChild(lua_State* raw)
{
    GameNode* node = GetScriptSelf(raw, 1);
    const char* name = luaL_checkstring(raw, 2);
    RefuseMoreThan(raw, 3, 4);
    // A missing or nil third argument searches recursively. Only false turns that off: 0 is true
    // in Lua, so child("a", 0) still searches recursively.
    const bool recursive = lua_isnoneornil(raw, 3) ? true : lua_toboolean(raw, 3) != 0;
    const GameNode* child = node->FindChild(std::string(name), recursive);
    PushScriptTable(raw, child);
    return 1;
}

int GameNode::ScriptIsVisible(lua_State* raw)
{
    lua_pushboolean(raw, GetScriptSelf(raw, 1)->IsVisible());
    return 1;
}

int GameNode::ScriptDoOften(lua_State* raw)
{
    GameNode* node = GetScriptSelf(raw, 1);
    RequireExactly(raw, 2, 3);
    // The hook goes into the node's own table rather than argument 1, because RunDoOften looks for
    // it there.
    PushScriptTable(raw, node);
    if (!lua_istable(raw, -1))
        return 0;
    lua_pushstring(raw, "__doOften");
    lua_pushvalue(raw, 2);
    lua_rawset(raw, -3);
    // Passing nil removes the field and turns the hook off. A value that cannot be called is
    // accepted here; its first run fails, and RunDoOften then clears it.
    node->m_HasDoOften = !lua_isnil(raw, 2);
    return 0;
}

int GameNode::ScriptMoveBehind(lua_State* raw)
{
    return MoveNextTo(raw, &GameNode::MoveBehind);
}

int GameNode::ScriptMoveInFrontOf(lua_State* raw)
{
    return MoveNextTo(raw, &GameNode::MoveInFrontOf);
}

int GameNode::ScriptParent(lua_State* raw)
{
    GameNode* node = GetScriptSelf(raw, 1);
    RefuseMoreThan(raw, 1, 2);
    PushScriptTable(raw, node->GetParent());
    return 1;
}

int GameNode::ScriptParentX(lua_State* raw)
{
    PushFloat(raw, GetScriptSelf(raw, 1)->GetParentX());
    return 1;
}

int GameNode::ScriptParentY(lua_State* raw)
{
    PushFloat(raw, GetScriptSelf(raw, 1)->GetParentY());
    return 1;
}

int GameNode::ScriptScreenX(lua_State* raw)
{
    PushFloat(raw, GetScriptSelf(raw, 1)->GetScreenX());
    return 1;
}

int GameNode::ScriptScreenY(lua_State* raw)
{
    PushFloat(raw, GetScriptSelf(raw, 1)->GetScreenY());
    return 1;
}

int GameNode::ScriptRemoveFromParent(lua_State* raw)
{
    GameNode* node = GetScriptSelf(raw, 1);
    RefuseMoreThan(raw, 1, 2);
    // The node is marked obsolete rather than detached here; the input walk cancels and skips
    // obsolete nodes.
    node->SetObsolete(true);
    return kReturnLastArgument;
}

int GameNode::ScriptSetVisible(lua_State* raw)
{
    GameNode* node = GetScriptSelf(raw, 1);
    luaL_checkany(raw, 2);
    // A boolean sets the state and the exact string "flip" inverts it; other values, nil included,
    // change nothing. The type test comes before lua_tostring, which would convert a number on the
    // stack in place.
    if (lua_isboolean(raw, 2))
        node->SetVisible(lua_toboolean(raw, 2) != 0);
    else if (lua_type(raw, 2) == LUA_TSTRING && std::strcmp(lua_tostring(raw, 2), "flip") == 0)
        node->SetVisible(!node->IsVisible());
    return kReturnLastArgument;
}

int GameNode::ScriptX(lua_State* raw)
{
    PushFloat(raw, GetScriptSelf(raw, 1)->GetX());
    return 1;
}

int GameNode::ScriptY(lua_State* raw)
{
    PushFloat(raw, GetScriptSelf(raw, 1)->GetY());
    return 1;
}

int GameNode::ScriptSetX(lua_State* raw)
{
    return SetCoordinate(raw, &GameNode::SetX);
}

int GameNode::ScriptSetY(lua_State* raw)
{
    return SetCoordinate(raw, &GameNode::SetY);
}

} // namespace Qor2
