/*
 * Draws a button as a coloured label on an optional box. The constructor reads colours and size,
 * builds the label from the child node, removes the hit mask and then applies the state once. From
 * then on each state change reaches UpdateState, which lets Button handle frame and cursor before
 * it recolours the label. Without a label the button still works as a plain clickable area.
 */
#include "engine/gui/ButtonText.h"

#include "engine/core/Application.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Polygon.h"
#include "engine/gui/Label.h"

namespace Qor2 {
namespace {

Color FromPacked(uint32_t argb)
{
    Color color;
    color.SetARGB(argb);
    return color;
}

void ReadColor(const PropertyNode& node, const char* key, Color& color)
{
    // A missing key leaves the default colour, and a present one replaces red, green and blue but
    // not alpha.
    if (node.HasProperty(key))
        color.SetRGBKeepAlpha(static_cast<uint32_t>(node.GetProperty(key)->GetNumberValue()));
}

} // namespace

ButtonText::ButtonText(const boost::shared_ptr<PropertyNode>& node)
    : Button(node)
    , m_TextColor(FromPacked(0x000000))
    , m_HighlightColor(FromPacked(0x004488))
    , m_PressedColor(FromPacked(0x002244))
    , m_DisabledColor(FromPacked(0x888888))
{
    if (node) {
        // Button's constructor has already read its own keys. Width and height must be known
        // before the label is made, since CreateLabel centres it from them.
        ReadProperties(*node);
        CreateLabel(node->GetPropertyNode("label"));
    }
    // Comes after the base constructor has read the hit-mask keys, so it overrides them.
    SetMask(nullptr);
    SetThreshold(-1.0f);
    // Updates during the base constructor could not reach this class, so the label gets its first
    // colour here.
    UpdateState();
}

ButtonText::~ButtonText() = default;

void ButtonText::ReadProperties(const PropertyNode& node)
{
    ReadColor(node, "textcolor", m_TextColor);
    ReadColor(node, "highlightcolor", m_HighlightColor);
    ReadColor(node, "pressedcolor", m_PressedColor);
    ReadColor(node, "disabledcolor", m_DisabledColor);
    if (node.HasProperty("width"))
        SetWidth(node.GetProperty("width")->GetFloat());
    if (node.HasProperty("height"))
        SetHeight(node.GetProperty("height")->GetFloat());
    if (node.HasProperty("drawbox"))
        m_DrawBox = node.GetPropertyBool("drawbox");
}

void ButtonText::CreateLabel(const boost::shared_ptr<PropertyNode>& node)
{
    const boost::shared_ptr<ObjectFactory> factory = AppObjectFactory();
    if (!node || !factory)
        return;
    BaseObject* object = factory->Create(node);
    Label* label = dynamic_cast<Label*>(object);
    // Also taken when the factory returned null, for which the delete does nothing.
    if (!label) {
        DebugPrintf("Error: the label of text button %s is not a label\n", GetName().c_str());
        delete object;
        return;
    }
    m_Label = label;
    const float width = GetWidth();
    const float height = GetHeight();
    label->SetBoxWidth(width);
    label->SetBoxHeight(height);
    label->SetAlignH(LABEL_ALIGN_CENTER);
    label->SetAnchorPointType(ANCHOR_CENTER);
    // The label's position counts from the button's anchor: with width 200, an anchor at 0 gives x
    // 100 and an anchor at 100 gives x 0.
    label->SetX(width / 2.0f - GetAnchorX());
    label->SetY(height / 2.0f - GetAnchorY());
    SetParent(label, this);
}

const Color& ButtonText::ColorForState(int32_t state) const
{
    if (state & StateDisabled)
        return m_DisabledColor;
    if ((state & StatePressed) && (state & StateOver))
        return m_PressedColor;
    // Exactly one of the two bits is set here, the same cases for which FrameForState picks frame
    // 1.
    if (state & (StatePressed | StateOver))
        return m_HighlightColor;
    return m_TextColor;
}

void ButtonText::UpdateState()
{
    Button::UpdateState();
    if (m_Label)
        m_Label->SetLayerColor(ColorForState(GetState()), 0);
}

void ButtonText::Render(Graphics& graphics)
{
    const PolygonF* shape = GetShape();
    if (!m_DrawBox || !shape)
        return;
    graphics.CopySettings(*this);
    graphics.SetColorRGB(Color(1.0f, 0.0f, 0.0f, 0.0f));
    graphics.FillShape();
    graphics.SetColorRGB(Color(1.0f, 1.0f, 1.0f, 1.0f));
    // The black fill stays visible around the smaller white one: a 100 by 20 shape gets a 98 by 18
    // white area.
    RectF inner = shape->GetBounds();
    inner.Inflate(-1.0f, -1.0f);
    graphics.FillRect(inner);
    graphics.MarkSettingsDrawn();
}

BaseObject* ButtonText::_Factory::Create(boost::shared_ptr<PropertyNode> node)
{
    return new ButtonText(node);
}

} // namespace Qor2
