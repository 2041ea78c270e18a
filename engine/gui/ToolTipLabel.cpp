/*
 * Draws a label's text on top of a bordered box and reads the box's colours, padding and width
 * limit from a property node. SetToolTip fits the box to each new text, and Render sizes the two
 * rectangles from the label's current width and height.
 */
#include "engine/gui/ToolTipLabel.h"

#include "engine/core/CLocaleNumbers.h"
#include "engine/core/NumberText.h"
#include "engine/core/PropertyTree.h"
#include "engine/graphics/Graphics.h"

namespace Qor2 {

ToolTipLabel::ToolTipLabel(const boost::shared_ptr<PropertyNode>& node)
    : Label(node)
    , m_MaxWidth(GetBoxWidth())
{
    if (node)
        ReadProperties(*node);
}

void ToolTipLabel::ReadProperties(const PropertyNode& node)
{
    if (node.HasProperty("backgroundcolor"))
        m_BackgroundColor.SetRGBKeepAlpha(
            static_cast<uint32_t>(StringToInt(node.GetPropertyString("backgroundcolor"))));
    if (node.HasProperty("bordercolor"))
        m_BorderColor.SetRGBKeepAlpha(static_cast<uint32_t>(StringToInt(node.GetPropertyString("bordercolor"))));
    if (node.HasProperty("padding"))
        m_Padding = static_cast<float>(ScanDouble(node.GetPropertyString("padding")));
    if (node.HasProperty("maxwidth"))
        m_MaxWidth = static_cast<float>(ScanDouble(node.GetPropertyString("maxwidth")));
    // Word wrap needs a limit and a box width above 0; a node that gives "maxwidth" alone leaves
    // the wrap style as the label set it.
    if (GetBoxWidth() > 0.0f && m_MaxWidth != 0.0f)
        SetWrapStyle(LABEL_WRAP_WORDWRAP);
}

void ToolTipLabel::SetToolTip(const std::string& text)
{
    // The previous text left the box as narrow as its own longest line, so the full limit is
    // restored before the new text is laid out.
    if (m_MaxWidth > 0.0f)
        SetBoxWidth(m_MaxWidth);
    SetText(text);
    // The box hugs the longest line.
    if (m_MaxWidth > 0.0f)
        SetBoxWidth(GetTextWidth());
}

void ToolTipLabel::Render(Graphics& graphics)
{
    const float padding = m_Padding;
    const float width = GetWidth() + 2.0f * padding;
    const float height = GetHeight() + 2.0f * padding;
    graphics.ResetSettings();
    graphics.SetAlpha(GetAlpha());
    graphics.PushTranslation(GetX(), GetY());
    graphics.SetColorRGB(m_BorderColor);
    graphics.FillRect(RectF(-padding, -padding, width, height));
    graphics.SetColorRGB(m_BackgroundColor);
    // With padding 3 and a 100 by 20 label, the border fills 106 by 26 from (-3, -3) and this fill
    // covers 104 by 24 from (-2, -2), leaving one unit visible on each side.
    graphics.FillRect(RectF(1.0f - padding, 1.0f - padding, width - 2.0f, height - 2.0f));
    graphics.PopMatrix();
    Label::Render(graphics);
}

BaseObject* ToolTipLabel::_Factory::Create(boost::shared_ptr<PropertyNode> node)
{
    return new ToolTipLabel(node);
}

} // namespace Qor2
