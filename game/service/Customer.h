#pragma once
#include "game/service/B2Person.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

class CustomerGroup;
class WalkToTask;

namespace Qor2 {
class Sprite;
}

// One member of a customer group. Its animations follow a few named states
// ("IDLE", "READING", "ORDERING", "EATING", "WAITING_TO_PAY",
// "WAITING_BEFORE_WALKING", "WALKING"), replayed at random intervals; its
// pictures show the group's mood, and an icon above it shows the extremes
// (thunder when angry, a heart when ecstatic). Unlike other persons it runs
// its walks itself, may wait before walking, takes no tasks, and hands every
// click and every arrival to its group.
class Customer : public B2Person {
public:
    Customer(CustomerGroup* group, const std::string& baseName);
    ~Customer() override;

    void Update(int32_t elapsedMs) override;
    bool OnClick() override;
    std::string CalcImageName(const std::string& name) override;
    std::string CalcLegsName() override;
    bool IsWalking() const override { return m_State == "WALKING"; }
    bool IsIdle() const override { return m_State == "IDLE"; }
    // A delay below 1 starts the walk at once; otherwise the customer
    // waits in "WAITING_BEFORE_WALKING" first.
    void QWalkToNodeAfter(GridNode* node, int32_t delayMs) override;
    void OnWalkFinished() override;

    virtual void OnStateEnter(const std::string& state);
    virtual void UpdateState(int32_t elapsedMs);
    virtual void OnStateLeave(const std::string&) { }
    // Thunder at mood 0, a heart at mood 4, nothing between; left as it is
    // while a cut-scene plays or starts.
    virtual void UpdateMoodIcon();
    // The pictures and the icon take the group's mood now.
    void ShowMood();

    CustomerGroup* GetCustomerGroup() const { return m_Group; }
    // The group lets go of its members when it goes.
    void ForgetCustomerGroup() { m_Group = nullptr; }
    void SetState(const std::string& state);
    const std::string& GetState() const { return m_State; }
    const std::string& GetPreviousState() const { return m_PreviousState; }
    void EnterReading();
    void EnterOrdering();
    void EnterEating();
    void EnterWaitingToPay();
    // A walk outside the task queue. A walk that cannot start (no path)
    // puts the customer onto the target, so its arrival still runs: at
    // once, or on the next frame when an arrival started this walk.
    void StartWalking(GridNode* node);
    // The group's order is showing and holds the screen point.
    bool HitTestOrder(float x, float y) const;
    // The customer lights up for its order balloon too.
    HLObject* HoverCandidate(float x, float y, HLObject* found) override;

    Qor2::Sprite* GetMoodIcon() const { return m_MoodIcon; }
    void SetMoodIconPosition(float x, float y);
    void SetMoodOffsetY(float y) { m_MoodOffsetY = y; }
    void SetMoodOffsetSitY(float y) { m_MoodOffsetSitY = y; }
    int32_t GetStateTimer() const { return m_StateTimer; }
    WalkToTask* GetWalkTask() const { return m_WalkTask.get(); }

    static constexpr int32_t kMoodIconFrameMs = 200;

private:
    void StepWalk(int32_t elapsedMs);
    // Replays the state's animation after a random interval.
    void EnterTimedState(
        const char* state, const std::string& animation, const char* minConstant, const char* randomConstant);

    CustomerGroup* m_Group;
    Qor2::Sprite* m_MoodIcon = nullptr;
    int32_t m_StateTimer = 0;
    float m_MoodOffsetY = 0.0f;
    float m_MoodOffsetSitY = 0.0f;
    std::string m_State = "IDLE";
    std::string m_PreviousState;
    boost::shared_ptr<WalkToTask> m_WalkTask;
    GridNode* m_WalkTarget = nullptr;
    int32_t m_WalkDelay = 0;
    // The group is handling an arrival of this customer.
    bool m_Arriving = false;
    // A walk that could not start arrives at the next walk step.
    bool m_ArrivesNextFrame = false;
};
