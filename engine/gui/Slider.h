#pragma once
#include "engine/scene/InputListener.h"
#include "engine/core/GuiMethod.h"
#include "engine/scene/Sprite.h"

#include <cstdint>

namespace Qor2 {

class Button;

// A value control: a knob (a button that takes no input of its own) moved
// along a straight track maps its place to a value between a minimum and a
// maximum; optional step buttons at the ends move it by a tenth of the range.
// Every change the user makes runs the slider's handler with the slider as
// the sender.
class Slider : public Sprite, public iInputListener, public iGuiMethod {
public:
    // The sprite's keys, then "enabled", "minvalue", "maxvalue", "vertical",
    // the track "minx", "miny", "maxx", "maxy" and the nodes "button" (the
    // knob), "incbutton" and "decbutton". The object factory's type "Slider".
    explicit Slider(const boost::shared_ptr<PropertyNode>& node);
    Slider(const Slider&) = delete;
    Slider& operator=(const Slider&) = delete;
    ~Slider() override;

    bool OnMouseMove(const MouseMessageData* data) override;
    bool OnMouseDown(const MouseMessageData* data) override;
    bool OnMouseUp(const MouseMessageData* data) override;

    void ReadProperties(const PropertyNode& node);
    // Passed on to the knob and the step buttons.
    void SetEnabled(bool enabled);
    // Places the knob for the value; a value outside the range is not
    // limited, so the knob may leave the track.
    void UpdateKnob();
    // The drag step: the pointer, less the grab offset, projected onto the
    // track, gives the knob's place and the value.
    void SetValueFromPoint(float x, float y);
    // The track from the sizes of the slider and the knob: the minimum at the
    // left or at the top.
    void InitTrack();
    // The step buttons just outside the slider's ends.
    void LayoutButtons();
    // With the step buttons along the slider's direction.
    float GetTotalWidth() const;
    float GetTotalHeight() const;

    // The click functions of the step buttons; the target is the slider.
    static int32_t Increment(void* target, void* sender);
    static int32_t Decrement(void* target, void* sender);

    bool IsEnabled() const { return m_Enabled; }
    float GetValue() const { return m_Value; }
    // Call UpdateKnob afterwards to move the knob.
    void SetValue(float value) { m_Value = value; }
    float GetMinValue() const { return m_MinValue; }
    float GetMaxValue() const { return m_MaxValue; }
    bool IsVertical() const { return m_Vertical; }
    const Point_t<float>& GetMinPos() const { return m_MinPos; }
    const Point_t<float>& GetMaxPos() const { return m_MaxPos; }
    void SetTrack(const Point_t<float>& minPos, const Point_t<float>& maxPos);
    GameNode* GetKnobHolder() const { return m_KnobHolder.Get(); }
    Button* GetKnob() const { return m_Knob.Get(); }
    Button* GetIncButton() const { return m_IncButton.Get(); }
    Button* GetDecButton() const { return m_DecButton.Get(); }

    class _Factory : public Factory {
    public:
        BaseObject* Create(boost::shared_ptr<PropertyNode> node) override;
    };

private:
    void CreateButtons(const PropertyNode& node);
    void Changed();

    bool m_Enabled = true;
    float m_Value = 0.0f;
    float m_MinValue = 0.0f;
    float m_MaxValue = 1.0f;
    bool m_Vertical = false;
    Point_t<float> m_MinPos;
    Point_t<float> m_MaxPos;
    Point_t<float> m_GrabOffset;
    SmartPtr<GameNode> m_KnobHolder;
    SmartPtr<Button> m_Knob;
    SmartPtr<Button> m_IncButton;
    SmartPtr<Button> m_DecButton;
};

} // namespace Qor2
