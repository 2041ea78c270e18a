/*
 * Exposes sprites to Lua: a table of names leads to static methods that find the sprite behind the
 * script's self table, check the arguments and call the ordinary setters and readers. Readers push
 * their result, and most of the changing methods end with kReturnLastArgument. Points and flips
 * share one helper each, which the methods call with fixed flags. Animations go through
 * RunAnimationTable to Animate, and the step this returns is kept in a global that the next
 * animation follows. A Lua error may leave a function at once, so it must not be raised while C++
 * objects with destructors are alive.
 */
#include "engine/scene/Sprite.h"

#include "engine/core/LuaRef.h"
#include "engine/core/LuaState.h"
#include "engine/core/ScriptArguments.h"
#include "engine/graphics/AnchorPoint.h"
#include "engine/graphics/Color.h"
#include "engine/scene/ScriptAnimation.h"

#include <boost/make_shared.hpp>
#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <string>

// The native methods of "kora.Sprite", under the rule of ScriptArguments.h.
namespace Qor2 {
namespace {

void PushPair(lua_State* raw, float x, float y)
{
    // The table is made with room for two named fields. Each setfield pops its number, so just the
    // table remains.
    lua_createtable(raw, 0, 2);
    PushFloat(raw, x);
    lua_setfield(raw, -2, "x");
    PushFloat(raw, y);
    lua_setfield(raw, -2, "y");
}

// What an anchor or pivot argument list names: a kind, or a custom point.
struct PointArguments {
    // Tells which part counts: the kind when true, the coordinates when false.
    bool named;
    // Remains ANCHOR_CUSTOM unless a name was given.
    int kind;
    // Start out as the current offset, so a partly filled table changes only what it names.
    float x;
    float y;
};

// Reads "name", {x, y} or x, y after self; the current offset fills what a
// table leaves out.
PointArguments ReadPointArguments(lua_State* raw, float currentX, float currentY)
{
    // Self is counted too: 2 means a name or a table, 3 means two numbers.
    const int count = lua_gettop(raw);
    RequireCount(raw, count == 2 || count == 3, 4, "wrong number of arguments");
    PointArguments point { false, ANCHOR_CUSTOM, currentX, currentY };
    if (count == 3) {
        point.x = static_cast<float>(luaL_checknumber(raw, 2));
        point.y = static_cast<float>(luaL_checknumber(raw, 3));
    } else if (lua_type(raw, 2) == LUA_TSTRING || lua_type(raw, 2) == LUA_TNUMBER) {
        point.named = true;
        // A number is taken as its text, which is no anchor name.
        point.kind = luaL_checkoption(raw, 2, nullptr, g_AnchorNameList);
    } else {
        // {x = 5} with a current offset of (10, 20) gives (5, 20).
        luaL_checktype(raw, 2, LUA_TTABLE);
        point.x = NumberField(raw, 2, "x", currentX);
        point.y = NumberField(raw, 2, "y", currentY);
    }
    return point;
}

// Serves the four point methods of anchor and pivot. The arguments are read completely before the
// sprite is touched, so a bad one leaves it unchanged. With relocate the sprite's position is
// adjusted so that the picture stays where it is; without it the picture may shift.
int SetPoint(lua_State* raw, bool pivot, bool relocate)
{
    Sprite* sprite = Sprite::GetScriptSelf(raw, 1);
    // The stored offset, not the measured point, fills the gaps of a table.
    const Point_t<float> current = pivot ? sprite->GetPivot().offset : sprite->GetAnchor().offset;
    const PointArguments point = ReadPointArguments(raw, current.x, current.y);
    const eAnchorPoint kind = static_cast<eAnchorPoint>(point.kind);
    if (point.named) {
        if (relocate)
            pivot ? sprite->RelocatePivotPointType(kind) : sprite->RelocateAnchorPointType(kind);
        else
            pivot ? sprite->SetPivotPointType(kind) : sprite->SetAnchorPointType(kind);
    } else if (relocate) {
        const AnchorPoint custom(ANCHOR_CUSTOM, Point_t<float>(point.x, point.y), true);
        pivot ? sprite->RelocatePivotPoint(custom) : sprite->RelocateAnchorPoint(custom);
    } else {
        pivot ? sprite->SetPivotPoint(point.x, point.y) : sprite->SetAnchorPoint(point.x, point.y);
    }
    return kReturnLastArgument;
}

int SetFlip(lua_State* raw, bool horizontal)
{
    Sprite* sprite = Sprite::GetScriptSelf(raw, 1);
    RequireCount(raw, lua_gettop(raw) == 2, 3, "too many arguments");
    // Lua's own idea of truth applies: only nil and false switch the flip off, and 0 switches it
    // on.
    const bool on = lua_toboolean(raw, 2) != 0;
    horizontal ? sprite->SetFlipHorizontal(on) : sprite->SetFlipVertical(on);
    return kReturnLastArgument;
}

// A number argument after self, the only one.
float SingleNumber(lua_State* raw)
{
    // The count is checked first, so a missing argument is reported as a wrong count and not as a
    // wrong type.
    RequireCount(raw, lua_gettop(raw) == 2, 3, "too many arguments");
    return static_cast<float>(luaL_checknumber(raw, 2));
}

// A new sprite from the option table at index, in the script state of raw.
Sprite* MakeSprite(lua_State* raw, int index)
{
    // The reference is a local object that exists just for the constructor call; the new sprite
    // goes to the caller as a bare pointer.
    const LuaRef table(raw, index);
    return new Sprite(table);
}

// Applies the animation table at index 3 to client. On an error in the table
// its message is left on the stack and true answered.
bool RunAnimationTable(lua_State* raw, Sprite* client, int32_t durationMs)
{
    // A borrower of the running thread: the table lies on its stack.
    const boost::shared_ptr<LuaState> running = boost::make_shared<LuaState>(raw);
    // Animate reads the table from the top of the stack, so a copy is put there and taken off
    // afterwards.
    lua_pushvalue(raw, 3);
    // A null is stored as well. Outside an open group, the next table then finds no step to follow
    // and is dropped with a message, until a new animation is begun.
    g_AnimationStep = client->Animate(running, durationMs);
    lua_pop(raw, 1);
    std::string message;
    if (!TakePendingAnimationError(message))
        return false;
    // Lua makes its own copy of the text, so the message outlives the local string. The error is
    // only reported by the result and raised by the caller, once the string and the shared pointer
    // here have been destroyed.
    lua_pushlstring(raw, message.data(), message.size());
    return true;
}

// Pairs the names scripts use with their functions; the pair of nulls ends the list, as Lua's
// registration functions expect.
const luaL_Reg kFunctions[] = {
    { "addSequentialAnimation", Sprite::ScriptAddSequentialAnimation },
    { "alpha", Sprite::ScriptAlpha },
    { "beginAnimation", Sprite::ScriptBeginAnimation },
    { "beginSimultaneousAnimation", Sprite::ScriptBeginSimultaneousAnimation },
    { "endSimultaneousAnimation", Sprite::ScriptEndSimultaneousAnimation },
    { "firstFrame", Sprite::ScriptFirstFrame },
    { "frame", Sprite::ScriptFrame },
    { "frameCount", Sprite::ScriptFrameCount },
    { "height", Sprite::ScriptHeight },
    { "isInside", Sprite::ScriptIsInside },
    { "lastFrame", Sprite::ScriptLastFrame },
    { "left", Sprite::ScriptLeft },
    { "new", Sprite::ScriptNew },
    { "newChildSprite", Sprite::ScriptNewChildSprite },
    { "relocateAnchorPoint", Sprite::ScriptRelocateAnchorPoint },
    { "relocatePivotPoint", Sprite::ScriptRelocatePivotPoint },
    { "rotation", Sprite::ScriptRotation },
    { "scale", Sprite::ScriptScale },
    { "setAlpha", Sprite::ScriptSetAlpha },
    { "setAnchorPoint", Sprite::ScriptSetAnchorPoint },
    { "setColor", Sprite::ScriptSetColor },
    { "setFlipImageHorizontal", Sprite::ScriptSetFlipImageHorizontal },
    { "setFlipImageVertical", Sprite::ScriptSetFlipImageVertical },
    { "setFrame", Sprite::ScriptSetFrame },
    { "setObsolete", Sprite::ScriptSetObsolete },
    { "setPivotPoint", Sprite::ScriptSetPivotPoint },
    { "setRotation", Sprite::ScriptSetRotation },
    { "setScale", Sprite::ScriptSetScale },
    { "setSkew", Sprite::ScriptSetSkew },
    { "skew", Sprite::ScriptSkew },
    { "top", Sprite::ScriptTop },
    { "width", Sprite::ScriptWidth },
    { nullptr, nullptr },
};

} // namespace

const luaL_Reg* Sprite::GetScriptFunctions()
{
    return kFunctions;
}

// Gets from a script table to the live sprite behind it and leaves the stack as it was. It returns
// only on success; the failures leave through a Lua error that names argument 1, also when another
// index was asked for.
Sprite* Sprite::GetScriptSelf(lua_State* raw, int index)
{
    // A relative index such as -1 would point elsewhere after the pushes below, so it is made
    // absolute first.
    index = lua_absindex(raw, index);
    if (!lua_istable(raw, index)) {
        const char* message = lua_pushfstring(raw, "%s expected, got %s", "table", luaL_typename(raw, index));
        luaL_argerror(raw, 1, message);
    }
    // The raw read passes over metamethods, so only a "__cpp" stored in the table itself counts,
    // not an inherited one.
    lua_pushstring(raw, "__cpp");
    lua_rawget(raw, index);
    void* object = lua_type(raw, -1) == LUA_TLIGHTUSERDATA ? lua_touserdata(raw, -1) : nullptr;
    lua_pop(raw, 1);
    // The order is essential: the address is looked up among the live nodes before dynamic_cast,
    // which reads the object's memory. The void pointer is taken back as a GameNode, so it must
    // have been stored as one.
    Sprite* sprite = object && IsLiveNode(object) ? dynamic_cast<Sprite*>(static_cast<GameNode*>(object)) : nullptr;
    if (!sprite)
        luaL_argerror(raw, 1, "not a C++ object");
    return sprite;
}

// Runs one animation table, given as argument 3, as the next step. Self is the sprite to animate
// unless the table's "sprite" field names another.
int Sprite::ScriptAddSequentialAnimation(lua_State* raw)
{
    RequireCount(raw, lua_gettop(raw) == 3, 1, "wrong number of arguments");
    Sprite* client = GetScriptSelf(raw, 1);
    // Without a table nothing is queued and the script gets no result.
    if (lua_isnil(raw, 3))
        return 0;
    lua_getfield(raw, 3, "sprite");
    if (!lua_isnil(raw, -1))
        client = GetScriptSelf(raw, -1);
    lua_pop(raw, 1);
    int32_t duration = 0;
    lua_getfield(raw, 3, "duration");
    // Numeric text is accepted too. The value is rounded, 249.5 to 250, and a missing duration
    // counts as 0.
    if (lua_isnumber(raw, -1))
        duration = ClampToInt(std::floor(lua_tonumber(raw, -1) + 0.5));
    lua_pop(raw, 1);
    // Raised only here, where no object with a destructor is left in the frame; the message is
    // already on top of the stack.
    if (RunAnimationTable(raw, client, duration))
        return lua_error(raw);
    return kReturnLastArgument;
}

int Sprite::ScriptAlpha(lua_State* raw)
{
    PushFloat(raw, GetScriptSelf(raw, 1)->GetAlpha());
    return 1;
}

int Sprite::ScriptBeginAnimation(lua_State* raw)
{
    // Only checks that the method was called on a live sprite. The sequence itself is shared
    // state, not kept per sprite, so the object found is not used.
    GetScriptSelf(raw, 1);
    BeginScriptAnimation();
    return kReturnLastArgument;
}

int Sprite::ScriptBeginSimultaneousAnimation(lua_State* raw)
{
    // As in ScriptBeginAnimation, self is merely checked. The group opened here gathers the tables
    // that follow, whichever sprite they are given to.
    GetScriptSelf(raw, 1);
    RequireCount(raw, lua_gettop(raw) == 1, 2, "wrong number of arguments");
    BeginSimultaneousAnimation();
    return kReturnLastArgument;
}

int Sprite::ScriptEndSimultaneousAnimation(lua_State* raw)
{
    Sprite* sprite = GetScriptSelf(raw, 1);
    RequireCount(raw, lua_gettop(raw) == 1, 2, "wrong number of arguments");
    EndSimultaneousAnimation(sprite);
    return kReturnLastArgument;
}

int Sprite::ScriptFirstFrame(lua_State* raw)
{
    Sprite* sprite = GetScriptSelf(raw, 1);
    RequireCount(raw, lua_gettop(raw) == 1, 2, "too many arguments");
    sprite->GetFirstFrame();
    return kReturnLastArgument;
}

int Sprite::ScriptFrame(lua_State* raw)
{
    lua_pushnumber(raw, GetScriptSelf(raw, 1)->GetCurrentFrame());
    return 1;
}

int Sprite::ScriptFrameCount(lua_State* raw)
{
    lua_pushnumber(raw, GetScriptSelf(raw, 1)->GetFrameCount());
    return 1;
}

int Sprite::ScriptHeight(lua_State* raw)
{
    PushFloat(raw, GetScriptSelf(raw, 1)->GetHeight());
    return 1;
}

// Takes x, y or a table with both in screen coordinates, as Sprite::IsInside does the conversion.
// Missing fields count as 0.
int Sprite::ScriptIsInside(lua_State* raw)
{
    Sprite* sprite = GetScriptSelf(raw, 1);
    const int count = lua_gettop(raw);
    RequireCount(raw, count == 2 || count == 3, 2, "too few arguments");
    float x = 0.0f;
    float y = 0.0f;
    if (count == 3) {
        x = static_cast<float>(lua_tonumber(raw, 2));
        y = static_cast<float>(lua_tonumber(raw, 3));
    } else if (lua_istable(raw, 2)) {
        x = NumberField(raw, 2, "x", 0.0f);
        y = NumberField(raw, 2, "y", 0.0f);
    }
    lua_pushboolean(raw, sprite->IsInside(x, y));
    return 1;
}

int Sprite::ScriptLastFrame(lua_State* raw)
{
    Sprite* sprite = GetScriptSelf(raw, 1);
    RequireCount(raw, lua_gettop(raw) == 1, 2, "too many arguments");
    sprite->GetLastFrame();
    return kReturnLastArgument;
}

int Sprite::ScriptLeft(lua_State* raw)
{
    PushFloat(raw, GetScriptSelf(raw, 1)->GetLeft());
    return 1;
}

int Sprite::ScriptNew(lua_State* raw)
{
    // Called without a self, so the option table is argument 1, where the child variant below has
    // its parent.
    PushScriptTable(raw, MakeSprite(raw, 1));
    return 1;
}

int Sprite::ScriptNewChildSprite(lua_State* raw)
{
    Sprite* parent = GetScriptSelf(raw, 1);
    RequireCount(raw, lua_gettop(raw) == 2, 3, "must have one table argument");
    Sprite* child = MakeSprite(raw, 2);
    // The child is already in the tree when its script table is handed out, so a script does not
    // get to see it without its parent.
    SetParent(child, parent);
    PushScriptTable(raw, child);
    return 1;
}

int Sprite::ScriptRelocateAnchorPoint(lua_State* raw)
{
    // The flags are pivot, then relocate: this moves the anchor and keeps the picture in place.
    return SetPoint(raw, false, true);
}

int Sprite::ScriptRelocatePivotPoint(lua_State* raw)
{
    return SetPoint(raw, true, true);
}

int Sprite::ScriptRotation(lua_State* raw)
{
    PushFloat(raw, GetScriptSelf(raw, 1)->GetRotation());
    return 1;
}

int Sprite::ScriptScale(lua_State* raw)
{
    Sprite* sprite = GetScriptSelf(raw, 1);
    PushPair(raw, sprite->GetScaleX(), sprite->GetScaleY());
    return 1;
}

int Sprite::ScriptSetAlpha(lua_State* raw)
{
    Sprite* sprite = GetScriptSelf(raw, 1);
    sprite->SetAlpha(SingleNumber(raw));
    return kReturnLastArgument;
}

int Sprite::ScriptSetAnchorPoint(lua_State* raw)
{
    // The plain form: the anchor changes, the position does not, and so the picture shifts.
    return SetPoint(raw, false, false);
}

int Sprite::ScriptSetColor(lua_State* raw)
{
    Sprite* sprite = GetScriptSelf(raw, 1);
    RequireCount(raw, lua_gettop(raw) == 2, 3, "must have one table argument");
    luaL_checktype(raw, 2, LUA_TTABLE);
    // Starting from the present colour keeps the channels the table omits. In an animation table a
    // missing channel becomes 1 instead.
    Color color = sprite->GetColor();
    color.alpha = NumberField(raw, 2, "alpha", color.alpha);
    color.red = NumberField(raw, 2, "red", color.red);
    color.green = NumberField(raw, 2, "green", color.green);
    color.blue = NumberField(raw, 2, "blue", color.blue);
    // Raised by hand because the channels were assigned directly.
    color.dirty = true;
    sprite->SetColorValue(color);
    return kReturnLastArgument;
}

int Sprite::ScriptSetFlipImageHorizontal(lua_State* raw)
{
    return SetFlip(raw, true);
}

int Sprite::ScriptSetFlipImageVertical(lua_State* raw)
{
    return SetFlip(raw, false);
}

int Sprite::ScriptSetFrame(lua_State* raw)
{
    Sprite* sprite = GetScriptSelf(raw, 1);
    sprite->SetCurrentFrame(ClampToInt(SingleNumber(raw)));
    return kReturnLastArgument;
}

int Sprite::ScriptSetObsolete(lua_State* raw)
{
    Sprite* sprite = GetScriptSelf(raw, 1);
    RequireCount(raw, lua_gettop(raw) == 1, 2, "too many arguments");
    sprite->SetObsolete(true);
    return kReturnLastArgument;
}

int Sprite::ScriptSetPivotPoint(lua_State* raw)
{
    return SetPoint(raw, true, false);
}

int Sprite::ScriptSetRotation(lua_State* raw)
{
    Sprite* sprite = GetScriptSelf(raw, 1);
    // The number is passed on unconverted and is therefore in radians, unlike "rotation" in an
    // animation table: 90 there corresponds to about 1.5708 here.
    sprite->SetRotation(SingleNumber(raw));
    return kReturnLastArgument;
}

// Accepts four forms: no value resets both axes to 1, one number sets both, a table changes the
// axes it names, and two numbers set x and y. So setScale(2) gives (2, 2), and {x = 2} leaves y
// alone.
int Sprite::ScriptSetScale(lua_State* raw)
{
    Sprite* sprite = GetScriptSelf(raw, 1);
    const int count = lua_gettop(raw);
    RequireCount(raw, count < 4, 4, "too many arguments");
    float x = 1.0f;
    float y = 1.0f;
    // The strict type test sends a numeric text such as "2" to the table branch, where it raises a
    // type error.
    if (count == 2 && lua_type(raw, 2) == LUA_TNUMBER) {
        x = y = static_cast<float>(lua_tonumber(raw, 2));
    } else if (count == 2) {
        luaL_checktype(raw, 2, LUA_TTABLE);
        x = NumberField(raw, 2, "x", sprite->GetScaleX());
        y = NumberField(raw, 2, "y", sprite->GetScaleY());
    } else if (count == 3) {
        x = static_cast<float>(luaL_checknumber(raw, 2));
        y = static_cast<float>(luaL_checknumber(raw, 3));
    }
    // Set only after both values have been read, so an argument error cannot leave one axis
    // changed.
    sprite->SetScaleX(x);
    sprite->SetScaleY(y);
    return kReturnLastArgument;
}

// Stricter than setScale: a value is required, and a single one must be a table. The numbers are
// radians, as the sprite stores them, where the animation table has degrees.
int Sprite::ScriptSetSkew(lua_State* raw)
{
    Sprite* sprite = GetScriptSelf(raw, 1);
    const int count = lua_gettop(raw);
    RequireCount(raw, count > 1, 2, "value expected");
    RequireCount(raw, count < 4, 4, "too many arguments");
    float x = 0.0f;
    float y = 0.0f;
    if (count == 2) {
        luaL_checktype(raw, 2, LUA_TTABLE);
        // A missing axis keeps its present skew, so {x = 0.1} leaves y unchanged.
        x = NumberField(raw, 2, "x", sprite->GetSkewX());
        y = NumberField(raw, 2, "y", sprite->GetSkewY());
    } else {
        x = static_cast<float>(luaL_checknumber(raw, 2));
        y = static_cast<float>(luaL_checknumber(raw, 3));
    }
    sprite->SetSkewX(x);
    sprite->SetSkewY(y);
    return kReturnLastArgument;
}

int Sprite::ScriptSkew(lua_State* raw)
{
    Sprite* sprite = GetScriptSelf(raw, 1);
    PushPair(raw, sprite->GetSkewX(), sprite->GetSkewY());
    return 1;
}

int Sprite::ScriptTop(lua_State* raw)
{
    PushFloat(raw, GetScriptSelf(raw, 1)->GetTop());
    return 1;
}

int Sprite::ScriptWidth(lua_State* raw)
{
    PushFloat(raw, GetScriptSelf(raw, 1)->GetWidth());
    return 1;
}

} // namespace Qor2
