#pragma once
#include "engine/core/Factory.h"
#include "engine/core/RefCount.h"
#include "engine/scene/GameNode.h"
#include "game/scriptkit/CheckedRef.h"

#include <boost/shared_ptr.hpp>

#include <array>
#include <cstdint>
#include <string>

namespace Qor2 {
class Label;
class Sprite;
} // namespace Qor2

// The in-game panel of a special event: a subject picture behind a curtain
// that rises and falls, a time bar filled to progress / target, a description
// and an output text of the progress and the target. Day scripts drive it.
// Its timings are gameplay constants read at each use. The object factory's
// type "EventBar".
class EventBar : public Qor2::GameNode, public virtual ScriptTracked {
public:
    explicit EventBar(const boost::shared_ptr<Qor2::PropertyNode>& node);
    ~EventBar() override;

    // Stops every move and fade, lowers the curtain at once, and starts the
    // amounts again: progress 0 of target 1.
    void Reset();
    // Reset, with empty and invisible outputs; the bar is no longer in use.
    void DeActivate();
    // In use; the outputs fade in.
    void AnimateToActive();
    // Lowers the curtain and fades the outputs out, then deactivates.
    void AnimateToDeactive();
    // Moves the curtain up (down) from wherever it stands; false while the
    // bar is not in use, when it is already up (down), or when the curtain
    // has no height.
    bool RaiseCurtain();
    bool LowerCurtain();
    // Adds to the progress, kept within 0..target.
    void IncrementProgress(float amount);
    // Sets the outputs' alpha; an alpha above the active threshold puts the
    // bar in use.
    void SetOutputAlpha(float alpha);
    float GetOutputAlpha() const;
    void FadeOutputAlphaTo(float alpha);
    void SetDescriptionText(const std::string& text);
    void SetSubjectImage(const std::string& name, const std::string& section);
    void SetProgressBarImage(const std::string& name, const std::string& section);

    // The amounts are stored as given and redrawn.
    void SetStartAmount(float amount);
    float GetStartAmount() const { return m_StartAmount; }
    void SetTargetAmount(float amount);
    float GetTargetAmount() const { return m_TargetAmount; }
    void SetProgress(float progress);
    float GetProgress() const { return m_Progress; }
    // How the output is written; read at the next redraw.
    void SetLabelOutputInteger(bool integer) { m_IntegerOutput = integer; }
    bool IsLabelOutputInteger() const { return m_IntegerOutput; }
    void SetTotalShowed(bool shown) { m_ShowTotal = shown; }
    bool IsTotalShowed() const { return m_ShowTotal; }
    void SetProgressShowed(bool shown) { m_ShowProgress = shown; }
    bool IsProgressShowed() const { return m_ShowProgress; }

    bool IsActive() const { return m_Active; }
    bool IsRaised() const { return m_Raised; }
    bool IsLowered() const { return m_Lowered; }
    bool IsMoving() const { return m_Moving; }
    Qor2::Sprite* GetSubject() const { return m_Subject.Get(); }
    Qor2::Sprite* GetCurtain() const { return m_Curtain.Get(); }
    Qor2::Sprite* GetTimeBar() const { return m_TimeBar.Get(); }
    Qor2::Label* GetDescriptionLabel() const { return m_DescriptionLabel.Get(); }
    Qor2::Label* GetOutputLabel() const { return m_OutputLabel.Get(); }

    static constexpr float kCurtainX = 119.0f;
    static constexpr float kCurtainY = -1.0f;
    // The height of the time bar's visible strip.
    static constexpr float kTimeBarHeight = 30.0f;

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    void UpdateProgressBar();
    void UpdateOutputLabel();
    // Fits the description into the room left of the output and above the
    // time bar, drawn smaller when its words need more.
    void LayOutCaption();
    std::string FormatAmount(float amount) const;
    // Moves the curtain by distance over the time a full move takes times the
    // share of a full height, then runs the end step.
    void MoveCurtain(float distance, int32_t (*onEnd)(void*, void*));
    float GetCurtainHeight() const;
    // The description, the output and the time bar: what fades together.
    std::array<Qor2::Sprite*, 3> GetOutputs() const;

    static int32_t OnRaised(void* target, void* modifier);
    static int32_t OnLowered(void* target, void* modifier);
    static int32_t OnFadedOut(void* target, void* modifier);

    // Where the lowered curtain stands, in the bar's own coordinates, so
    // that where the bar itself stands does not count in a move.
    float m_CurtainRestY = kCurtainY;
    bool m_Raised = false;
    bool m_Lowered = true;
    bool m_Moving = false;
    bool m_IntegerOutput = true;
    bool m_ShowTotal = true;
    bool m_ShowProgress = true;
    bool m_Active = false;
    Qor2::SmartPtr<Qor2::Sprite> m_Subject;
    Qor2::SmartPtr<Qor2::Sprite> m_Curtain;
    Qor2::SmartPtr<Qor2::Sprite> m_TimeBar;
    Qor2::SmartPtr<Qor2::Label> m_DescriptionLabel;
    Qor2::SmartPtr<Qor2::Label> m_OutputLabel;
    float m_StartAmount = 0.0f;
    float m_TargetAmount = 10.0f;
    float m_Progress = 0.0f;
};
