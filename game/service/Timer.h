#pragma once
#include "engine/scene/Sprite.h"

#include <string>

// The small progress indicator a product carries: a dial whose handle makes
// one full turn as the progress goes from 0 to 1, or a bar whose handle
// slides from its left to its right end. It keeps no time itself; scripts
// show it and feed it the progress of whatever they count.
class Timer : public Qor2::Sprite {
public:
    Timer();
    // The source's look, progress and mode; its handle starts unturned (at
    // the bar's left end) until the next progress.
    Timer(const Timer& other);
    ~Timer() override;

    // "circle" or "bar"; other words are ignored. A change (or force)
    // rebuilds the handle.
    void SetMode(const std::string& mode, bool force);
    // Not clamped: beyond 1 the dial turns on and the handle leaves the bar.
    void SetProgress(float progress);
    // An empty name changes nothing; a name switches to that mode.
    void SetCircleImage(const std::string& name);
    void SetBarImage(const std::string& name);

    float GetProgress() const { return m_Progress; }
    const std::string& GetMode() const { return m_Mode; }
    Qor2::Sprite* GetHandle() const { return m_Handle; }

    static constexpr const char* kCircle = "circle";
    static constexpr const char* kBar = "bar";

private:
    void ShowHandle(const std::string& image, Qor2::eAnchorPoint anchor, float x, float y);

    float m_Progress = 0.0f;
    // The node tree holds it as the timer's only child.
    Qor2::Sprite* m_Handle = nullptr;
    std::string m_Mode;
    std::string m_CircleImage = "TIMER_CIRCLE";
    std::string m_BarImage = "TIMER_BAR";
};
