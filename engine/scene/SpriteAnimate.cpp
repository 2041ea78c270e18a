/*
 * Turns an animation table from a script into modifiers hung into the animation tree. Animate runs
 * ReadAnimationTable as a protected call; this settles the client and the style, then hands the
 * table to one reader per group of keys. Each reader builds modifiers and passes them through
 * Queue to QueueAnimationModifier, which places them by the shared step and group globals. A
 * TableReading in Animate's frame carries the sprite and the duration in and the last queued
 * modifier out. The table must lie at index 2 for the readers, and each reader leaves the stack as
 * deep as it found it, except after an error.
 */
#include "engine/scene/Sprite.h"

#include "engine/core/LuaState.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/ScriptArguments.h"
#include "engine/graphics/Color.h"
#include "engine/sound/Sound.h"
#include "engine/scene/AnimTree.h"
#include "engine/scene/ModifierAlpha.h"
#include "engine/scene/ModifierDelay.h"
#include "engine/scene/ModifierFrame.h"
#include "engine/scene/ModifierLocation.h"
#include "engine/scene/ModifierLua.h"
#include "engine/scene/ModifierMethodParam.h"
#include "engine/scene/ModifierSound.h"
#include "engine/scene/ModifierTransform.h"
#include "engine/scene/ModifierVisible.h"
#include "engine/scene/ScriptAnimation.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

// Reading an animation table. The reader runs as a protected script call of
// its own, because a bad value raises a script error (an unknown style, a
// client that is no node): the error then unwinds only the reader, whose
// frame holds no object with a destructor, and the script function that
// asked raises it again once its own objects are gone.
namespace Qor2 {
namespace {

// Degrees to radians, in single precision.
constexpr float kRadiansPerDegree = 0.017453292f;

// OptionOnTop answers a position in this list and that number goes on as the easing style, so the
// order of the names is part of their meaning. The null ends the search.
const char* const kStyleNames[] = { "linear", "easeInOut", "easeIn", "easeOut", nullptr };
// ReadFrames compares the position with 1 for "pingpong", so these two may not change places.
const char* const kFrameTypeNames[] = { "loop", "pingpong", nullptr };
// The position is handed to ModifierFrame as its direction, so the order has to agree with the
// frame direction constants such as FRAME_FORWARD.
const char* const kFrameDirectionNames[] = { "forward", "backward", nullptr };

// This and the two setters below give ModifierMethodParam a plain function to call with the sprite
// and a stored value, so a change without a course over time can still be queued as a step.
void SetSpriteColor(Sprite& sprite, uint32_t argb)
{
    sprite.SetColor(argb);
}

void SetSpriteRotation(Sprite& sprite, float radians)
{
    sprite.SetRotation(radians);
}

void SetSpriteFrame(Sprite& sprite, int32_t index)
{
    sprite.SetCurrentFrame(index);
}

// Lives in Animate's frame and reaches the reader as a light userdata. That works because the
// protected call ends before Animate returns.
struct TableReading {
    // The sprite that was asked to animate, and the client unless the table names another one.
    Sprite* sprite;
    // Length for the steps of the table; 0 makes ReadRotation set the angle in one go.
    int32_t duration;
    // The modifier queued most recently, null as long as none was taken. Animate returns it.
    Modifier* last;
};

int32_t RoundToInt(double value)
{
    // Halves go up: 2.5 becomes floor(3.0) = 3, and -2.5 becomes floor(-2.0) = -2.
    return ClampToInt(std::floor(value + 0.5));
}

// The field of the table at index 2, pushed; true when it is not nil.
bool PushField(lua_State* raw, const char* key)
{
    // A missing key still pushes a nil, so one value has to come off the stack for each call,
    // whatever the answer. Since the table is addressed from the bottom, values left above it do
    // no harm.
    lua_getfield(raw, 2, key);
    return !lua_isnil(raw, -1);
}

// The first of two spellings that is present, pushed.
bool PushEitherField(lua_State* raw, const char* key, const char* otherKey)
{
    if (PushField(raw, key))
        return true;
    // The nil of the first spelling goes before the second is tried, so the net effect is one
    // pushed value in both cases.
    lua_pop(raw, 1);
    return PushField(raw, otherKey);
}

float NumberOnTop(lua_State* raw)
{
    // Lua converts a numeric text such as "12" as well; a value that is no number gives 0.
    return static_cast<float>(lua_tonumber(raw, -1));
}

// The position of the text or number on top in the list; raises the option
// error for one that is not there, and answers fallback for other types.
int OptionOnTop(lua_State* raw, const char* const* names, int fallback)
{
    // A missing field is a nil on top, which takes the fallback. So an absent key is accepted and
    // only a wrong name is an error.
    const int type = lua_type(raw, -1);
    if (type != LUA_TSTRING && type != LUA_TNUMBER)
        return fallback;
    // A number is turned into its text in place. As no list here holds a number, it ends in the
    // error below.
    const char* text = lua_tostring(raw, -1);
    for (int i = 0; names[i]; ++i) {
        if (std::strcmp(names[i], text) == 0)
            return i;
    }
    // luaL_error does not return; the return statement only satisfies the function's result type.
    return luaL_error(raw, "invalid option '%s'", text);
}

// Hands the modifier over for good: one that finds no place is released inside
// QueueAnimationModifier, so callers must not touch it afterwards. A refused modifier leaves the
// last queued one as it was.
void Queue(TableReading& reading, GameNode* client, Modifier* modifier, int32_t duration)
{
    if (Modifier* queued = Sprite::QueueAnimationModifier(modifier, client, duration))
        reading.last = queued;
}

void Queue(TableReading& reading, GameNode* client, Modifier* modifier)
{
    Queue(reading, client, modifier, reading.duration);
}

// "sound:section". A step that waits for its sound lasts as long as the
// sound, so an open group waits for it too; a sound that is not there
// plays nothing and lasts nothing.
void QueueSound(TableReading& reading, GameNode* client, const char* text, bool wait)
{
    // The strings are built here from a plain pointer, in a function that makes no Lua call of its
    // own, so they are not alive while the reader asks Lua for further fields. A null text counts
    // as empty.
    const std::string names = text ? text : "";
    // Only the first colon divides: "ui:click" gives sound "ui" and section "click", "a:b:c" gives
    // "a" and "b:c". Without a colon the whole text is the section and the sound stays empty.
    const size_t colon = names.find(':');
    const std::string sound = colon == std::string::npos ? std::string() : names.substr(0, colon);
    const std::string section = colon == std::string::npos ? names : names.substr(colon + 1);
    ModifierSound* play = new ModifierSound(sound, section, !wait);
    int32_t duration = reading.duration;
    // The length is asked before Queue gets the modifier, because Queue may release it. It
    // replaces the table's duration only for a waiting step.
    if (wait)
        duration = play->GetSound() ? play->GetSound()->GetLengthMs() : 0;
    Queue(reading, client, play, duration);
}

void QueueCommand(TableReading& reading, GameNode* client, GameNode* target, const char* command)
{
    Queue(reading, client, new ModifierLuaSendCommand(target, command ? command : "", client));
}

// Pops the value on top into a registry reference.
int32_t ReferenceTop(lua_State* raw)
{
    // luaL_ref takes the value off the stack itself, so a caller must not pop it again.
    return luaL_ref(raw, LUA_REGISTRYINDEX);
}

void ReadMove(lua_State* raw, TableReading& reading, GameNode* client, int style)
{
    // The current position fills an axis the table leaves out: {x = 100} for a client at (10, 20)
    // moves it to (100, 20).
    float x = client->GetX();
    float y = client->GetY();
    bool relative = false;
    bool moved = false;
    if (PushField(raw, "x")) {
        moved = true;
        x = NumberOnTop(raw);
    }
    if (PushField(raw, "y")) {
        moved = true;
        y = NumberOnTop(raw);
    }
    // A relative key switches the whole move to offsets, so the absolute y read before is replaced
    // by 0.
    if (PushField(raw, "dx")) {
        moved = relative = true;
        x = NumberOnTop(raw);
        y = 0.0f;
    }
    if (PushField(raw, "dy")) {
        // Without dx, x still holds an absolute position and must become a zero offset: {dy = 3}
        // moves by (0, 3). After dx it is already an offset and stays: {dx = 5, dy = 3} moves by
        // (5, 3).
        if (!relative)
            x = 0.0f;
        moved = relative = true;
        y = NumberOnTop(raw);
    }
    // Four fields were pushed, present or nil, and are dropped together.
    lua_pop(raw, 4);
    if (moved)
        Queue(reading, client, new ModifierLocationLine(reading.duration, x, y, relative, style));
}

void ReadColor(lua_State* raw, TableReading& reading, GameNode* client, Sprite* sprite)
{
    if (!PushField(raw, "color")) {
        lua_pop(raw, 1);
        return;
    }
    // Channels start at full, so those missing or not numeric stay 1: {red = 0} gives an opaque
    // cyan. The sprite's present colour plays no part.
    Color color(1.0f, 1.0f, 1.0f, 1.0f);
    // Both arrays must keep the same order, since the loop pairs a channel with its key by
    // position.
    float* channels[] = { &color.alpha, &color.red, &color.green, &color.blue };
    const char* names[] = { "alpha", "red", "green", "blue" };
    for (int i = 0; i < 4; ++i) {
        // A colour that is no table raises the indexing error here.
        lua_getfield(raw, -1, names[i]);
        if (lua_isnumber(raw, -1))
            *channels[i] = NumberOnTop(raw);
        lua_pop(raw, 1);
    }
    lua_pop(raw, 1);
    // The channels were written directly through pointers, so the flag is raised by hand before
    // the packed colour is asked for.
    color.dirty = true;
    // The table has been read and checked by now even for a client that is no sprite; such a
    // client just gets no colour step.
    if (sprite)
        Queue(
            reading, client, ModifierMethodParam<Sprite, uint32_t>::Create(sprite, color.GetPacked(), SetSpriteColor));
}

void ReadRotation(lua_State* raw, TableReading& reading, GameNode* client, Sprite* sprite, int style)
{
    // Angles in the table are degrees and the sprite takes radians: 90 becomes about 1.5708.
    // Without a duration a setter step is queued, which needs a sprite; with one, a
    // ModifierRotation serves any client.
    if (PushField(raw, "rotation")) {
        const float angle = NumberOnTop(raw) * kRadiansPerDegree;
        if (reading.duration == 0) {
            if (sprite)
                Queue(reading, client, ModifierMethodParam<Sprite, float>::Create(sprite, angle, SetSpriteRotation));
        } else {
            Queue(reading, client, new ModifierRotation(angle, reading.duration, style));
        }
    }
    // Not an alternative to "rotation": a table with both keys queues both steps.
    if (PushField(raw, "drotation")) {
        const float angle = NumberOnTop(raw) * kRadiansPerDegree;
        // For the immediate turn the sum is formed here, from the rotation the sprite has while
        // the table is being read.
        if (reading.duration == 0) {
            if (sprite)
                Queue(reading, client,
                    ModifierMethodParam<Sprite, float>::Create(
                        sprite, sprite->GetRotation() + angle, SetSpriteRotation));
        } else {
            ModifierRotation* turn = new ModifierRotation(angle, reading.duration, style);
            // These options make the angle an amount to turn from the current rotation, where the
            // same constructor above takes it as the target.
            turn->SetOptions(MODIFIER_START_FROM_CURRENT | MODIFIER_RELATIVE);
            Queue(reading, client, turn);
        }
    }
    lua_pop(raw, 2);
}

// Reads key into value when present; each present key marks a change.
void ReadAxisKey(lua_State* raw, const char* key, float factor, float* first, float* second, bool& changed)
{
    if (PushField(raw, key)) {
        changed = true;
        const float value = NumberOnTop(raw) * factor;
        // The null pointers mark an axis the key does not cover; a key for both axes writes the
        // same value twice.
        if (first)
            *first = value;
        if (second)
            *second = value;
    }
    lua_pop(raw, 1);
}

void ReadScaleAndSkew(lua_State* raw, TableReading& reading, GameNode* client, int style)
{
    // Scale and skew belong to GraphicsSettings, so a client without that base skips these keys
    // altogether.
    GraphicsSettings* settings = dynamic_cast<GraphicsSettings*>(client);
    if (!settings)
        return;
    float scaleX = settings->GetScaleX();
    float scaleY = settings->GetScaleY();
    bool scaled = false;
    // The common key comes first so that an axis key can override it: {scale = 2, scaley = 3}
    // gives (2, 3). Of two spellings for one axis the later read wins, and an axis nobody names
    // keeps its current scale.
    ReadAxisKey(raw, "scale", 1.0f, &scaleX, &scaleY, scaled);
    ReadAxisKey(raw, "scalex", 1.0f, &scaleX, nullptr, scaled);
    ReadAxisKey(raw, "scaleX", 1.0f, &scaleX, nullptr, scaled);
    ReadAxisKey(raw, "scaley", 1.0f, nullptr, &scaleY, scaled);
    ReadAxisKey(raw, "scaleY", 1.0f, nullptr, &scaleY, scaled);
    if (scaled)
        Queue(reading, client, ModifierScale::FromClient(style, scaleX, scaleY, reading.duration));
    // The current skew is used as it is while table values pass through the degree factor, so both
    // end up in radians.
    float skewX = settings->GetSkewX();
    float skewY = settings->GetSkewY();
    bool skewed = false;
    ReadAxisKey(raw, "skew", kRadiansPerDegree, &skewX, &skewY, skewed);
    ReadAxisKey(raw, "skewx", kRadiansPerDegree, &skewX, nullptr, skewed);
    ReadAxisKey(raw, "skewX", kRadiansPerDegree, &skewX, nullptr, skewed);
    ReadAxisKey(raw, "skewy", kRadiansPerDegree, nullptr, &skewY, skewed);
    ReadAxisKey(raw, "skewY", kRadiansPerDegree, nullptr, &skewY, skewed);
    if (skewed)
        Queue(reading, client, new ModifierSkew(style, skewX, skewY, reading.duration));
}

void ReadFrames(lua_State* raw, TableReading& reading, GameNode* client, Sprite* sprite)
{
    // Only a true number counts here, not a numeric text, and it is rounded: 3.6 shows frame 4.
    if (PushField(raw, "frame") && lua_type(raw, -1) == LUA_TNUMBER && sprite)
        Queue(reading, client,
            ModifierMethodParam<Sprite, int32_t>::Create(sprite, RoundToInt(lua_tonumber(raw, -1)), SetSpriteFrame));
    lua_pop(raw, 1);
    const bool animated = PushEitherField(raw, "startframe", "startFrame");
    // The start frame is what asks for a frame animation. Without it the end, time, loops,
    // direction and type are not even looked at.
    if (!animated || !sprite) {
        lua_pop(raw, 1);
        return;
    }
    const int32_t start = ClampToInt(lua_tonumber(raw, -1));
    // What the table leaves out runs to the last frame, with a frame time of 40, once. A sprite of
    // 8 frames with {startframe = 2} plays 2 to 7.
    int32_t end = sprite->GetFrameCount() - 1;
    int32_t frameTime = 40;
    int32_t loops = 1;
    lua_pop(raw, 1);
    if (PushEitherField(raw, "endframe", "endFrame"))
        end = ClampToInt(lua_tonumber(raw, -1));
    if (PushEitherField(raw, "frametime", "frameTime"))
        frameTime = ClampToInt(lua_tonumber(raw, -1));
    // A number is taken as the count and the two words for endless give -1; another text keeps the
    // single loop.
    if (PushField(raw, "loops")) {
        if (lua_type(raw, -1) == LUA_TNUMBER) {
            loops = ClampToInt(lua_tonumber(raw, -1));
        } else if (lua_type(raw, -1) == LUA_TSTRING) {
            const char* text = lua_tostring(raw, -1);
            if (std::strcmp(text, "forever") == 0 || std::strcmp(text, "infinite") == 0)
                loops = -1;
        }
    }
    // Removes the end frame, frame time and loops values, one for each read above.
    lua_pop(raw, 3);
    // OptionOnTop looks only at the top, so each field must be examined before the next is pushed.
    PushField(raw, "direction");
    const int direction = OptionOnTop(raw, kFrameDirectionNames, FRAME_FORWARD);
    PushField(raw, "type");
    const int type = OptionOnTop(raw, kFrameTypeNames, 0);
    lua_pop(raw, 2);
    Queue(reading, client, new ModifierFrame(frameTime, start, end, loops, direction, type == 1));
}

void ReadVisible(lua_State* raw, TableReading& reading, GameNode* client)
{
    if (PushField(raw, "visible")) {
        // Showing is the default for a present key: a boolean decides between show and hide, two
        // words ask for a flip, and other values simply show.
        int32_t mode = VISIBLE_SHOW;
        if (lua_isboolean(raw, -1)) {
            mode = lua_toboolean(raw, -1) ? VISIBLE_SHOW : VISIBLE_HIDE;
        } else if (lua_type(raw, -1) == LUA_TSTRING) {
            const char* text = lua_tostring(raw, -1);
            if (std::strcmp(text, "flip") == 0 || std::strcmp(text, "invert") == 0)
                mode = VISIBLE_FLIP;
        }
        Queue(reading, client, new ModifierVisible(mode));
    }
    lua_pop(raw, 1);
}

void ReadSounds(lua_State* raw, TableReading& reading, GameNode* client)
{
    // The texts belong to Lua and are held by their stack slots, so both values are popped only
    // after the sounds have been queued.
    if (PushEitherField(raw, "play", "sound"))
        QueueSound(reading, client, lua_tostring(raw, -1), false);
    if (PushEitherField(raw, "playandwait", "playAndWait"))
        QueueSound(reading, client, lua_tostring(raw, -1), true);
    lua_pop(raw, 2);
}

void ReadScriptSteps(lua_State* raw, TableReading& reading, GameNode* client)
{
    // ReferenceTop consumes the function, which is why only the other branch pops.
    if (PushField(raw, "call"))
        Queue(reading, client, new ModifierLuaFunction(ReferenceTop(raw)));
    else
        lua_pop(raw, 1);
    // Only the command goes to the target; the step itself is still queued for the client.
    GameNode* target = client;
    if (PushField(raw, "target"))
        target = GameNode::GetScriptSelf(raw, -1);
    lua_pop(raw, 1);
    if (PushField(raw, "command"))
        QueueCommand(reading, client, target, lua_tostring(raw, -1));
    lua_pop(raw, 1);
    if (PushField(raw, "delay")) {
        if (lua_isfunction(raw, -1)) {
            Queue(reading, client, new ModifierLuaFunctionDelay(ReferenceTop(raw)));
            // The reference already took the function off the stack, so the closing pop must be
            // skipped.
            return;
        }
        Queue(reading, client, new ModifierDelay(ClampToInt(lua_tonumber(raw, -1))));
    }
    lua_pop(raw, 1);
}

// The protected reader: argument 1 is the reading, argument 2 the table.
int ReadAnimationTable(lua_State* raw)
{
    TableReading& reading = *static_cast<TableReading*>(lua_touserdata(raw, 1));
    // The table's "client" may be a node that is no sprite. The cast below then gives null, and
    // the readers that need a sprite skip their steps.
    GameNode* client = reading.sprite;
    if (PushField(raw, "client"))
        client = GameNode::GetScriptSelf(raw, -1);
    lua_pop(raw, 1);
    Sprite* sprite = dynamic_cast<Sprite*>(client);
    PushField(raw, "style");
    // Client and style are settled before the first modifier is made, so an error in either one
    // leaves nothing queued.
    const int style = OptionOnTop(raw, kStyleNames, EASING_LINEAR);
    lua_pop(raw, 1);

    // Outside a group, all modifiers of one table hang below the same step, because
    // g_AnimationStep moves on only after Animate has returned. The order of these calls decides
    // which one is last and so becomes the step that the next table follows.
    ReadMove(raw, reading, client, style);
    if (PushField(raw, "alpha")) {
        ModifierAlpha* fade = new ModifierAlpha(NumberOnTop(raw), reading.duration);
        // The constructor takes no style, so the easing is set before the fade is handed to Queue.
        SelectEasing(style, *fade);
        Queue(reading, client, fade);
    }
    lua_pop(raw, 1);
    ReadColor(raw, reading, client, sprite);
    ReadRotation(raw, reading, client, sprite, style);
    ReadScaleAndSkew(raw, reading, client, style);
    ReadFrames(raw, reading, client, sprite);
    ReadVisible(raw, reading, client);
    ReadSounds(raw, reading, client);
    ReadScriptSteps(raw, reading, client);
    return 0;
}

} // namespace

// Expects the animation table on top of the stack and leaves the stack as it was. A script error
// is kept as a pending text for the caller to pick up; without a state or a value there is nothing
// to read and null is returned.
Modifier* Sprite::Animate(const boost::shared_ptr<LuaState>& state, int32_t durationMs)
{
    lua_State* raw = state ? state->Raw() : nullptr;
    if (!raw || lua_gettop(raw) < 1)
        return nullptr;
    TableReading reading { this, durationMs, nullptr };
    const int top = lua_gettop(raw);
    lua_pushcfunction(raw, ReadAnimationTable);
    lua_pushlightuserdata(raw, &reading);
    // The copy becomes argument 2 of the reader, the index where PushField looks.
    lua_pushvalue(raw, top);
    if (lua_pcall(raw, 2, 0, 0) != LUA_OK) {
        // An error value that is neither text nor number has no text, hence the fallback message.
        const char* text = lua_tostring(raw, -1);
        SetPendingAnimationError(text ? text : "error in an animation table");
    }
    // After a failure this drops the message, which therefore has to be stored first. After a
    // success the depth is already right.
    lua_settop(raw, top);
    return reading.last;
}

Modifier* Sprite::QueueAnimationModifier(Modifier* modifier, GameNode* client, int32_t durationMs)
{
    // An unqueued modifier is released here.
    SmartPtr<Modifier> hold(modifier);
    AnimTree* tree = AnimTree::Get();
    // Two places are possible: behind the newest member of an open group, or as a child of the
    // current step. The first member of a group has no predecessor yet and takes the second way.
    Modifier* step = GetLiveAnimationStep(g_AnimationStep.Get());
    Modifier* groupStep = g_AnimationGroupOpen ? GetLiveAnimationStep(g_AnimationGroupFirst.Get()) : nullptr;
    if (!modifier || !tree)
        return nullptr;
    if (groupStep) {
        tree->AddNextAnimation(modifier, client, groupStep);
    } else if (step) {
        // Here the client is set by hand, while AddNextAnimation above receives it as an argument.
        modifier->SetClient(client);
        tree->AddChildAnimation(modifier, step);
    } else {
        DebugPrintf("Sprite::QueueAnimationModifier: no animation step to follow (no beginAnimation, or the "
                    "step before made nothing); the step is dropped.\n");
        return nullptr;
    }
    // A modifier without a parent was not taken into the tree, so it is reported as not queued.
    if (!modifier->GetParent())
        return nullptr;
    // The newest member replaces the group's anchor, so the following one is chained behind it.
    // The group's duration is that of its longest step: 200, 500 and 300 give 500.
    if (g_AnimationGroupOpen) {
        g_AnimationGroupFirst = modifier;
        g_AnimationGroupDuration = std::max(g_AnimationGroupDuration, durationMs);
    }
    return modifier;
}

} // namespace Qor2
