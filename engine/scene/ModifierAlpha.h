#pragma once
#include "engine/graphics/Color.h"
#include "engine/scene/Modifier.h"

#include <cstdint>

namespace Qor2 {

class GraphicsSettings;

// Fades a drawing state's alpha: the client's, or another target's. Without
// a drawing state to fade it ends at once and changes nothing.
class ModifierAlpha : public ModifierFraction {
public:
    ModifierAlpha(float startAlpha, float endAlpha, int32_t duration);
    // From the target's alpha when it starts.
    ModifierAlpha(float endAlpha, int32_t duration);

    // The client's drawing state becomes the target.
    void SetClient(GameNode* client) override;
    void Start() override;
    void Finish() override;
    void Update(int32_t elapsedMs) override;
    std::string ToStringList() const override;

    virtual void SetTarget(GraphicsSettings* target);
    GraphicsSettings* GetTarget() const { return m_Target; }

private:
    float GetEnd() const;

    float m_StartAlpha;
    float m_EndAlpha;
    GraphicsSettings* m_Target = nullptr;
};

// Recolours a drawing state over 200 ms, from its colour when it starts. Red,
// green and blue only, unless the whole colour is asked for.
class ModifierColor : public ModifierFraction {
public:
    explicit ModifierColor(const Color& endColor);

    void SetClient(GameNode* client) override;
    void Start() override;
    void Finish() override;
    void Update(int32_t elapsedMs) override;
    std::string ToStringList() const override;

    virtual void SetTarget(GraphicsSettings* target);
    GraphicsSettings* GetTarget() const { return m_Target; }
    // Alpha too.
    void SetWholeColor(bool whole) { m_WholeColor = whole; }
    const Color& GetStartColor() const { return m_StartColor; }

private:
    void Apply(const Color& color);

    Color m_StartColor { 1.0f, 1.0f, 1.0f, 1.0f };
    Color m_EndColor;
    bool m_WholeColor = false;
    GraphicsSettings* m_Target = nullptr;
};

} // namespace Qor2
