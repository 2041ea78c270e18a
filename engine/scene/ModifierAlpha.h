#pragma once
#include "engine/graphics/Color.h"
#include "engine/scene/Modifier.h"

#include <cstdint>

namespace Qor2 {

class GraphicsSettings;

// A timed effect on a drawing state: the client's, or another target's.
class ModifierDrawingState : public ModifierFraction {
public:
    // The client's drawing state becomes the target.
    void SetClient(GameNode* client) override;

    virtual void SetTarget(GraphicsSettings* target);
    GraphicsSettings* GetTarget() const { return m_Target; }

protected:
    using ModifierFraction::ModifierFraction;

    // Without a target the effect ends at once and changes nothing.
    bool FinishedWithoutTarget();

    GraphicsSettings* m_Target = nullptr;
};

// Fades a drawing state's alpha: the client's, or another target's. Without
// a drawing state to fade it ends at once and changes nothing.
class ModifierAlpha : public ModifierDrawingState {
public:
    ModifierAlpha(float startAlpha, float endAlpha, int32_t duration);
    // From the target's alpha when it starts.
    ModifierAlpha(float endAlpha, int32_t duration);

    void Start() override;
    void Finish() override;
    void Update(int32_t elapsedMs) override;
    std::string ToStringList() const override;

private:
    float GetEnd() const;

    float m_StartAlpha;
    float m_EndAlpha;
};

// Recolours a drawing state over 200 ms, from its colour when it starts. Red,
// green and blue only, unless the whole colour is asked for.
class ModifierColor : public ModifierDrawingState {
public:
    explicit ModifierColor(const Color& endColor);

    void Start() override;
    void Finish() override;
    void Update(int32_t elapsedMs) override;
    std::string ToStringList() const override;

    // Alpha too.
    void SetWholeColor(bool whole) { m_WholeColor = whole; }
    const Color& GetStartColor() const { return m_StartColor; }

private:
    void Apply(const Color& color);

    Color m_StartColor { 1.0f, 1.0f, 1.0f, 1.0f };
    Color m_EndColor;
    bool m_WholeColor = false;
};

} // namespace Qor2
