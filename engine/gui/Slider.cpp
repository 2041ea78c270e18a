/*
 * Maps a value between a minimum and a maximum to a place on a straight track and back. The knob
 * button hangs under a holder node, and moving the holder moves the knob. Dragging goes from
 * pointer to track to value in SetValueFromPoint, while the step buttons change the value first
 * and let UpdateKnob place the holder. Both ways end by invoking the slider's own handler with the
 * slider as sender. The track and the knob's size must be known before the knob is placed.
 */
#include "engine/gui/Slider.h"

#include "engine/core/Application.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"
#include "engine/graphics/GeometryMath.h"
#include "engine/graphics/WindowMessages.h"
#include "engine/gui/Button.h"

#include <cmath>

namespace Qor2 {
namespace {

// A button made by the object factory from a node of the definition; null
// (and the object dropped) when the node makes something else.
Button* CreateButton(const boost::shared_ptr<PropertyNode>& node)
{
    // The caller takes over the returned button. A node that yields nothing is reported as well,
    // and deleting the null object then has no effect.
    const boost::shared_ptr<ObjectFactory> factory = AppObjectFactory();
    if (!factory || !node)
        return nullptr;
    BaseObject* object = factory->Create(node);
    Button* button = dynamic_cast<Button*>(object);
    if (!button) {
        DebugPrintf(
            "Error: slider part %s of type %s is not a button\n", node->GetName().c_str(), node->GetTypeName().c_str());
        delete object;
    }
    return button;
}

float Distance(const Point_t<float>& a, const Point_t<float>& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

Slider::Slider(const boost::shared_ptr<PropertyNode>& node)
    : Sprite(node)
    , m_KnobHolder(new GameNode())
{
    // The holder has to exist before the properties are read, because reading a minimum or maximum
    // value already places it.
    SetParent(m_KnobHolder.Get(), this);
    if (node) {
        ReadProperties(*node);
        // The buttons come before the track, as InitTrack insets the track by the knob's size.
        CreateButtons(*node);
        // One given coordinate is enough to turn the automatic track off; the ones left out keep
        // the values they had.
        if (!node->HasProperty("minx") && !node->HasProperty("miny") && !node->HasProperty("maxx")
            && !node->HasProperty("maxy"))
            InitTrack();
    } else {
        InitTrack();
    }
    LayoutButtons();
    UpdateKnob();
}

Slider::~Slider() = default;

void Slider::ReadProperties(const PropertyNode& node)
{
    if (node.HasProperty("enabled"))
        SetEnabled(node.GetPropertyBool("enabled"));
    if (node.HasProperty("minvalue")) {
        m_MinValue = node.GetProperty("minvalue")->GetFloat();
        UpdateKnob();
    }
    if (node.HasProperty("maxvalue")) {
        m_MaxValue = node.GetProperty("maxvalue")->GetFloat();
        UpdateKnob();
    }
    if (node.HasProperty("vertical"))
        m_Vertical = node.GetPropertyBool("vertical");
    if (node.HasProperty("minx"))
        m_MinPos.x = node.GetProperty("minx")->GetFloat();
    if (node.HasProperty("miny"))
        m_MinPos.y = node.GetProperty("miny")->GetFloat();
    if (node.HasProperty("maxx"))
        m_MaxPos.x = node.GetProperty("maxx")->GetFloat();
    if (node.HasProperty("maxy"))
        m_MaxPos.y = node.GetProperty("maxy")->GetFloat();
}

void Slider::CreateButtons(const PropertyNode& node)
{
    // Parts made after a disabled "enabled" take that state too.
    if (node.HasProperty("button")) {
        m_Knob = CreateButton(node.GetPropertyNode("button"));
        if (m_Knob) {
            // The slider handles the mouse for the knob itself, testing hits and setting its
            // pressed and over states.
            m_Knob->SetClickable(false);
            m_Knob->SetEnabled(m_Enabled);
            SetParent(m_Knob.Get(), m_KnobHolder.Get());
            UpdateKnob();
        }
    }
    if (node.HasProperty("incbutton")) {
        m_IncButton = CreateButton(node.GetPropertyNode("incbutton"));
        if (m_IncButton) {
            // The slider is registered as the target, and the static handlers cast it back without
            // a check.
            m_IncButton->SetMethod(this, Increment);
            m_IncButton->SetEnabled(m_Enabled);
            SetParent(m_IncButton.Get(), this);
        }
    }
    if (node.HasProperty("decbutton")) {
        m_DecButton = CreateButton(node.GetPropertyNode("decbutton"));
        if (m_DecButton) {
            m_DecButton->SetMethod(this, Decrement);
            m_DecButton->SetEnabled(m_Enabled);
            SetParent(m_DecButton.Get(), this);
        }
    }
    if (!m_Knob)
        DebugPrintf("Error: slider %s has no knob and takes no input\n", GetName().c_str());
}

void Slider::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    m_Enabled = enabled;
    // Parts that have not been created yet are skipped; CreateButtons hands them the state later.
    for (Button* button : { m_Knob.Get(), m_IncButton.Get(), m_DecButton.Get() }) {
        if (button)
            button->SetEnabled(enabled);
    }
}

void Slider::SetTrack(const Point_t<float>& minPos, const Point_t<float>& maxPos)
{
    m_MinPos = minPos;
    m_MaxPos = maxPos;
    UpdateKnob();
}

void Slider::InitTrack()
{
    // The ends are drawn in by half a knob so that a knob centred on its holder stays within the
    // slider. A horizontal slider 200 wide with a knob 20 wide gets a track from x 10 to 190 at
    // half its height.
    const float knobWidth = m_Knob ? m_Knob->GetWidth() : 0.0f;
    const float knobHeight = m_Knob ? m_Knob->GetHeight() : 0.0f;
    const float width = GetWidth();
    const float height = GetHeight();
    if (m_Vertical) {
        m_MinPos = Point_t<float>(width * 0.5f, knobHeight * 0.5f);
        m_MaxPos = Point_t<float>(width * 0.5f, height - knobHeight * 0.5f);
    } else {
        m_MinPos = Point_t<float>(knobWidth * 0.5f, height * 0.5f);
        m_MaxPos = Point_t<float>(width - knobWidth * 0.5f, height * 0.5f);
    }
    UpdateKnob();
}

void Slider::UpdateKnob()
{
    const float range = m_MaxValue - m_MinValue;
    // An empty range has no place for the value: the knob rests at the
    // minimum's end.
    const float t = range == 0.0f ? 0.0f : std::fabs((m_Value - m_MinValue) / range);
    // Interpolates between the track's ends. With a range of 0 to 50, a value of 20 and a track
    // from x 10 to 190, t is 0.4 and the holder goes to x 82. The value is not limited here, so
    // callers keep it within the range.
    m_KnobHolder->SetX(m_MinPos.x + (m_MaxPos.x - m_MinPos.x) * t);
    m_KnobHolder->SetY(m_MinPos.y + (m_MaxPos.y - m_MinPos.y) * t);
}

void Slider::SetValueFromPoint(float x, float y)
{
    // The grab offset turns the pointer's position into the slider's coordinates, so OnMouseDown
    // must have set it before a drag.
    const Point_t<float> pointer(x - m_GrabOffset.x, y - m_GrabOffset.y);
    Point_t<float> onTrack;
    // The closest point on the segment keeps the knob on the track: a pointer beyond an end gives
    // that end, and movement across the track has no effect.
    ClosestPointOnSegment(m_MinPos, m_MaxPos, onTrack, pointer);
    m_KnobHolder->SetPosition(onTrack.x, onTrack.y);
    const float length = Distance(m_MaxPos, m_MinPos);
    // A track of no length holds only the minimum.
    const float fraction = length > 0.0f ? Distance(onTrack, m_MinPos) / length : 0.0f;
    // On a track from x 10 to 190, a point at x 100 lies 90 of 180 along, so the fraction is 0.5
    // and the value falls midway between minimum and maximum. The handler is not invoked here; the
    // mouse methods do that.
    m_Value = m_MinValue + (m_MaxValue - m_MinValue) * fraction;
}

int32_t Slider::Increment(void* target, void*)
{
    Slider* slider = static_cast<Slider*>(target);
    // Ten steps cross the whole range. For 0 to 50 a step is 5, and a value of 48 stops at 50
    // instead of reaching 53.
    const float step = (slider->m_MaxValue - slider->m_MinValue) / 10.0f;
    const float value = slider->m_Value + step;
    slider->m_Value = value > slider->m_MaxValue ? slider->m_MaxValue : value;
    slider->Changed();
    return 0;
}

int32_t Slider::Decrement(void* target, void*)
{
    Slider* slider = static_cast<Slider*>(target);
    const float step = (slider->m_MaxValue - slider->m_MinValue) / 10.0f;
    const float value = slider->m_Value - step;
    // Stops at the minimum, so 3 less a step of 5 becomes 0 in a range of 0 to 50.
    slider->m_Value = value < slider->m_MinValue ? slider->m_MinValue : value;
    slider->Changed();
    return 0;
}

void Slider::Changed()
{
    // The knob is placed first, so the handler finds value and knob in agreement. The handler runs
    // even if the value was already at its limit.
    UpdateKnob();
    InvokeIfSet(this);
}

void Slider::LayoutButtons()
{
    const float width = GetWidth();
    const float height = GetHeight();
    if (m_DecButton) {
        // Anchoring by the edge nearest the slider puts the button outside it: a right anchor at x
        // 0 makes the button end where the slider begins. The increment button mirrors this at the
        // far end.
        m_DecButton->SetAnchorPointType(m_Vertical ? ANCHOR_BOTTOM : ANCHOR_RIGHT);
        m_DecButton->SetX(m_Vertical ? width * 0.5f : 0.0f);
        m_DecButton->SetY(m_Vertical ? 0.0f : height * 0.5f);
    }
    if (m_IncButton) {
        m_IncButton->SetAnchorPointType(m_Vertical ? ANCHOR_TOP : ANCHOR_LEFT);
        m_IncButton->SetX(m_Vertical ? width * 0.5f : width);
        m_IncButton->SetY(m_Vertical ? height : height * 0.5f);
    }
}

float Slider::GetTotalWidth() const
{
    float width = GetWidth();
    // The buttons lie outside the slider along its axis, so they add to the length in that
    // direction alone: 200 with two buttons 20 wide gives 240. ScrollPanel uses this as its
    // minimum width.
    if (!m_Vertical) {
        width += m_DecButton ? m_DecButton->GetWidth() : 0.0f;
        width += m_IncButton ? m_IncButton->GetWidth() : 0.0f;
    }
    return width;
}

float Slider::GetTotalHeight() const
{
    float height = GetHeight();
    if (m_Vertical) {
        height += m_DecButton ? m_DecButton->GetHeight() : 0.0f;
        height += m_IncButton ? m_IncButton->GetHeight() : 0.0f;
    }
    return height;
}

bool Slider::OnMouseDown(const MouseMessageData* data)
{
    if (!data || !m_Enabled || !m_Knob)
        return false;
    const bool onKnob = m_Knob->IsInside(data->x, data->y);
    // The knob is tested separately because it may reach beyond the slider's rectangle.
    if (!onKnob && !Sprite::IsInside(data->x, data->y))
        return false;
    // For a press on the bare track the offset is just the slider's screen position, so the knob
    // jumps to the pointer.
    m_GrabOffset = GetScreenPosition();
    if (onKnob) {
        // The knob keeps the point where it was grabbed under the pointer.
        const Point_t<float> holder = m_KnobHolder->GetScreenPosition();
        // Adds the distance from holder to pointer. With the slider at screen x 100, the holder at
        // 182 and the pointer at 185, the offset is 103, and 185 less 103 gives 82, the holder's
        // present place, so the knob does not jump.
        m_GrabOffset.x += data->x - holder.x;
        m_GrabOffset.y += data->y - holder.y;
    }
    SetValueFromPoint(data->x, data->y);
    m_Knob->SetStateFlag(Button::StatePressed, true);
    m_Knob->SetStateFlag(Button::StateOver, true);
    InvokeIfSet(this);
    return true;
}

bool Slider::OnMouseMove(const MouseMessageData* data)
{
    if (!data || !m_Enabled || !m_Knob)
        return false;
    // The knob's pressed state doubles as the drag flag, so a drag goes on even when the pointer
    // leaves the slider.
    if (m_Knob->HasState(Button::StatePressed)) {
        SetValueFromPoint(data->x, data->y);
        InvokeIfSet(this);
    } else {
        m_Knob->SetStateFlag(Button::StateOver, m_Knob->IsInside(data->x, data->y));
    }
    return false;
}

bool Slider::OnMouseUp(const MouseMessageData* data)
{
    // The enabled state is not tested here, so a slider disabled during a drag still lets go of
    // its knob.
    if (!data || !m_Knob)
        return false;
    m_Knob->SetStateFlag(Button::StateOver, m_Knob->IsInside(data->x, data->y));
    m_Knob->SetStateFlag(Button::StatePressed, false);
    return false;
}

BaseObject* Slider::_Factory::Create(boost::shared_ptr<PropertyNode> node)
{
    return new Slider(node);
}

} // namespace Qor2
