#pragma once
#include "game/scriptkit/ScriptState.h"
#include "game/world/B2Task.h"

#include <functional>
#include <string>
#include <tuple>
#include <utility>

// Waits its time; unlimited with a negative time (a cut-scene skip ends it).
class DelayTask : public TimedTask {
public:
    explicit DelayTask(int32_t durationMs);
};

// Removes its owner's node when it completes; with a name, that script
// global becomes nil too. An owner that is no node cancels it.
class DestroyTask : public TimedTask {
public:
    explicit DestroyTask(const std::string& globalName = std::string());

    bool Start() override;
    void Complete() override;

    const std::string& GetGlobalName() const { return m_GlobalName; }

private:
    std::string m_GlobalName;
};

// Calls a script function with one script value at the update after its
// start.
class LuaCallbackTask : public B2Task {
public:
    LuaCallbackTask(const ScriptValue& self, const ScriptValue& function);

    bool Update(int32_t elapsedMs) override;

private:
    ScriptValue m_Self;
    ScriptValue m_Function;
};

// Separates what was queued before it from what was queued after it: the
// scheduler starts it only as the first pending task with nothing active.
class BlockingTask : public B2Task {
public:
    BlockingTask();

    bool Update(int32_t elapsedMs) override;

protected:
    explicit BlockingTask(const std::string& type);
};

// Switches the scheduler's sequential mode when everything before it is done.
class SequentialTask : public BlockingTask {
public:
    explicit SequentialTask(bool sequential);

    bool Start() override;

    bool IsSequential() const { return m_Sequential; }

private:
    bool m_Sequential;
};

// A named no-op; a cut-scene skip stops at kLeavingMovieMode.
class MarkerTask : public B2Task {
public:
    explicit MarkerTask(const std::string& name);

    bool Update(int32_t elapsedMs) override;

    const std::string& GetName() const { return m_Name; }

    static constexpr const char* kLeavingMovieMode = "leaving movie mode";

private:
    std::string m_Name;
};

// Calls one member function of one object when the actor reaches it; with
// duration 0 it completes at the next update.
class FunctionTask : public TimedTask {
public:
    explicit FunctionTask(std::function<void()> call, int32_t durationMs = 0, GridNode* workNode = nullptr);

    bool Start() override;
    GridNode* GetWorkNode() const override;

private:
    std::function<void()> m_Call;
    GridNode* m_WorkNode;
};

// A function task of object->method(arguments...); the arguments are stored
// by value (texts are copied). A null object makes a task that calls nothing.
template <class Object, class Method, class... Args>
FunctionTask* NewFunctionTask(Object* object, Method method, Args&&... args)
{
    std::function<void()> call;
    if (object) {
        call = [object, method, stored = std::make_tuple(std::decay_t<Args>(std::forward<Args>(args))...)]() {
            std::apply([&](const auto&... values) { (object->*method)(values...); }, stored);
        };
    }
    return new FunctionTask(std::move(call));
}

// Starts an animation of its owner sprite (B2Sprite::Animate). With
// duration 0 the queue goes on at the next update while the animation
// plays; unlimited, it waits for the animation's end. An owner that is no
// sprite cancels it.
class AnimationTask : public TimedTask {
public:
    AnimationTask(const std::string& name, int32_t loops, bool returnToDefault, int32_t framesPerSecond,
        bool holdLastFrame, int32_t durationMs);

    bool Start() override;
    bool Update(int32_t elapsedMs) override;

private:
    std::string m_Name;
    int32_t m_Loops;
    bool m_ReturnToDefault;
    int32_t m_FramesPerSecond;
    bool m_HoldLastFrame;
};
