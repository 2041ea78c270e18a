#pragma once
#include "engine/scene/Modifier.h"

#include <cstdint>

namespace Qor2 {

class GraphicsSettings;

// The shared timing of the two-axis transforms: start and end per axis,
// each axis applied only when asked. Without a drawing state on the client
// they end at once and change nothing.
class ModifierTwoAxes : public ModifierFraction {
public:
    void Start() override;
    void Finish() override;
    void Update(int32_t elapsedMs) override;

    void SetApplyAxes(bool applyX, bool applyY);
    void SetEnd(float x, float y);
    float GetStartX() const { return m_StartX; }
    float GetStartY() const { return m_StartY; }

protected:
    ModifierTwoAxes(float startX, float startY, float endX, float endY, int32_t duration);

    virtual void ReadCurrent(const GraphicsSettings& settings, float& x, float& y) const = 0;
    virtual void Apply(GraphicsSettings& settings, float x, float y) = 0;

    bool AppliesX() const { return m_ApplyX; }
    bool AppliesY() const { return m_ApplyY; }

private:
    GraphicsSettings* GetSettings() const;
    float EndX() const;
    float EndY() const;

    float m_StartX;
    float m_StartY;
    float m_EndX;
    float m_EndY;
    bool m_ApplyX = true;
    bool m_ApplyY = true;
};

class ModifierScale : public ModifierTwoAxes {
public:
    // The same start and end on both axes.
    ModifierScale(int32_t style, float start, float end, int32_t duration);
    ModifierScale(float startX, float startY, float endX, float endY, int32_t duration);
    // From the client's scale when it starts (the start reads 1 until then).
    static ModifierScale* FromClient(int32_t style, float endX, float endY, int32_t duration);

protected:
    void ReadCurrent(const GraphicsSettings& settings, float& x, float& y) const override;
    void Apply(GraphicsSettings& settings, float x, float y) override;
};

// Skew angles in radians.
class ModifierSkew : public ModifierTwoAxes {
public:
    // From the client's skew when it starts.
    ModifierSkew(int32_t style, float endX, float endY, int32_t duration);

protected:
    void ReadCurrent(const GraphicsSettings& settings, float& x, float& y) const override;
    void Apply(GraphicsSettings& settings, float x, float y) override;
};

// Turns the client, in radians, on its own clock: a bounded turn to an angle
// (lagging one frame, reaching the end through Finish), or a continuous turn
// at a number of turns per duration that never ends by itself.
class ModifierRotation : public Modifier {
public:
    // From the client's rotation when it starts; add the relative option for
    // a turn by an amount.
    ModifierRotation(float endAngle, int32_t duration, int32_t style);
    ModifierRotation(float turnsPerDuration, int32_t duration, bool continuous);

    void Start() override;
    // A continuous turn goes back to its start angle.
    void Finish() override;
    void Update(int32_t elapsedMs) override;
    std::string ToStringList() const override;

    bool IsContinuous() const { return m_Continuous; }
    float GetStartAngle() const { return m_StartAngle; }

private:
    GraphicsSettings* GetSettings() const;
    float GetEnd() const;

    float m_StartAngle = 0.0f;
    float m_EndAngle;
    int32_t m_Elapsed = 0;
    int32_t m_Duration;
    EasingFunction m_Easing = EaseLinear;
    bool m_Continuous;
};

} // namespace Qor2
