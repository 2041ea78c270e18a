#pragma once
#include "engine/core/BaseObject.h"
#include "engine/core/RefCount.h"
#include "engine/core/ToStringable.h"

#include <cstdint>
#include <string>

namespace Qor2 {

class GameNode;

// Behaviour bits of a modifier, read by both runners: the node's own list
// and the animation tree.
enum eModifierOptions : uint32_t {
    // In a node's own list an unfinished blocking modifier holds back every
    // later one for the frame; the animation tree ignores it.
    MODIFIER_BLOCKING = 0x01,
    // When done, the client is marked obsolete.
    MODIFIER_REMOVE_CLIENT = 0x02,
    // When done, the effects aimed at the same client before it end too.
    MODIFIER_END_EARLIER = 0x04,
    // When the tree drops it, its nearest enclosing container is cancelled
    // (unless that is the tree's root).
    MODIFIER_CANCEL_CONTAINER = 0x08,
    // Start reads the start value from the client.
    MODIFIER_START_FROM_CURRENT = 0x10,
    // The end value is the start value plus the given end value.
    MODIFIER_RELATIVE = 0x20,
};

enum eModifierState : uint32_t {
    MODIFIER_STARTED = 0x1,
    MODIFIER_FINISHED = 0x2,
};

// A small time-driven effect on one node, its client. It runs either in the
// client's own modifier list or in the animation tree; whoever stores it
// holds a counted reference. The client is not counted: a node that dies
// cuts its animations loose first.
class Modifier : public BaseObject, public ToStringable, public iRefCountImpl<Modifier> {
public:
    Modifier();
    ~Modifier() override;

    Modifier(const Modifier&) = delete;
    Modifier& operator=(const Modifier&) = delete;

    virtual void SetCancelled(bool cancelled);
    virtual void SetClient(GameNode* client);
    // Called once, just before the first Update.
    virtual void Start();
    // Completes the effect at once; concrete modifiers also apply their end state.
    virtual void Finish();
    virtual bool IsFinished() const;
    virtual void Update(int32_t elapsedMs) = 0;

    std::string ToStringList() const override;

    GameNode* GetClient() const { return m_Client; }
    uint32_t GetOptions() const { return m_Options; }
    void SetOptions(uint32_t options) { m_Options = options; }
    bool HasOption(uint32_t option) const { return (m_Options & option) != 0; }
    uint32_t GetState() const { return m_State; }
    bool IsStarted() const { return (m_State & MODIFIER_STARTED) != 0; }
    void SetStarted() { m_State |= MODIFIER_STARTED; }
    // The state bit itself; containers answer IsFinished by their own rule.
    bool HasFinishedBit() const { return (m_State & MODIFIER_FINISHED) != 0; }
    int32_t GetFrameStamp() const { return m_FrameStamp; }
    void SetFrameStamp(int32_t frame) { m_FrameStamp = frame; }
    bool IsCancelled() const { return m_Cancelled; }
    bool IsPaused() const { return m_Paused; }
    void SetPaused(bool paused) { m_Paused = paused; }
    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& name) { m_Name = name; }
    bool IsInTree() const { return m_InTree; }

    Modifier* GetParent() const { return m_Parent; }
    Modifier* GetNextSibling() const { return m_NextSibling; }
    Modifier* GetFirstChild() const { return m_FirstChild; }

    // Modifiers alive in the process, for leak checks.
    static int32_t GetLiveCount();

protected:
    void SetFinishedBit() { m_State |= MODIFIER_FINISHED; }
    // For effects that decide for themselves when they are done, and may
    // take that back.
    void ClearFinishedBit() { m_State &= ~static_cast<uint32_t>(MODIFIER_FINISHED); }

private:
    friend class AnimTree;
    friend class ModifierContainer;
    friend class GameNode;

    GameNode* m_Client = nullptr;
    uint32_t m_Options = 0;
    uint32_t m_State = 0;
    int32_t m_FrameStamp = -1;
    bool m_Cancelled = false;
    bool m_Paused = false;
    Modifier* m_Parent = nullptr;
    Modifier* m_NextSibling = nullptr;
    Modifier* m_FirstChild = nullptr;
    std::string m_Name;
    bool m_InTree = false;
};

using EasingFunction = float (*)(float);

float EaseLinear(float x);
// 3x² - 2x³.
float EaseInOut(float x);
// x².
float EaseIn(float x);
// 1 - (x - 1)².
float EaseOut(float x);
// x^(1/4): a fast start that slows down long before the end, as a long
// zoom settles.
float EaseFourthRoot(float x);

// Easing styles by number, as data and scripts name them.
enum eEasingStyle : int32_t {
    EASING_LINEAR = 0,
    EASING_EASE_IN_OUT = 1,
    EASING_EASE_IN = 2,
    EASING_EASE_OUT = 3,
};

// The base of every effect that runs for a time: it counts the time into the
// current cycle, the cycles still to run, and the eased progress of the cycle.
class ModifierFraction : public Modifier {
public:
    void Update(int32_t elapsedMs) override;
    // Finished, at the end of the cycle: fraction 1, elapsed = duration.
    void Finish() override;
    // Called when a cycle ends; last is true for the cycle that finishes the
    // modifier.
    virtual void OnCycleEnd(bool last);

    std::string ToStringList() const override;

    int32_t GetDuration() const { return m_Duration; }
    void SetDuration(int32_t duration) { m_Duration = duration; }
    int32_t GetElapsed() const { return m_Elapsed; }
    // 1 means the current cycle is the last; 0 or less means forever.
    int32_t GetLoops() const { return m_Loops; }
    void SetLoops(int32_t loops) { m_Loops = loops; }
    float GetFraction() const { return m_Fraction; }
    // Starts the current cycle again from its beginning.
    void RestartCycle()
    {
        m_Elapsed = 0;
        m_Fraction = 0.0f;
    }
    EasingFunction GetEasing() const { return m_Easing; }
    void SetEasing(EasingFunction easing) { m_Easing = easing ? easing : EaseLinear; }

protected:
    explicit ModifierFraction(int32_t duration);

    // Whether the step that just ran finished the modifier, so its end value
    // is already applied and nothing is left to interpolate.
    bool HasJustEnded() const { return m_Loops >= 0 && m_Elapsed >= m_Duration; }

private:
    int32_t m_Duration;
    int32_t m_Elapsed = 0;
    int32_t m_Loops = 1;
    float m_Fraction = 0.0f;
    EasingFunction m_Easing = EaseLinear;
};

// Gives the modifier the curve of an easing style; unknown numbers are linear.
void SelectEasing(int32_t style, ModifierFraction& modifier);

} // namespace Qor2
