/*
 * Keeps a text, its font and its box, and turns them into placed lines that the font draws. The
 * setters store a value and call UpdateLayout, which breaks the text, places the lines and then
 * sizes the sprite from the result. Render does no layout of its own; it draws what m_Lines held
 * after the last one. The box (m_BoxWidth, m_BoxHeight) is the limit asked for, while the sprite's
 * own width and height are the outcome, so the two are kept apart.
 */
#include "engine/gui/Label.h"

#include "engine/core/Application.h"
#include "engine/core/BasicProperties.h"
#include "engine/core/NumberText.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/resources/ResourceManager.h"

#include <boost/pointer_cast.hpp>

#include <cmath>

namespace Qor2 {
namespace {

// The position of a name is the value stored, so these three lists must keep the order of
// eLabelWrapStyle, eLabelPadStyle and eLabelAlignH.
const char* const kWrapStyleNames[] = { "autowidth", "wordwrap", "truncate" };
const char* const kPadStyleNames[] = { "offset", "none" };
const char* const kAlignNames[] = { "left", "center", "right" };

float ReadFloat(const PropertyNode& node, const char* key)
{
    const boost::shared_ptr<PropertyValue> value = node.GetPropertyValue(key);
    return value ? value->GetFloat() : 0.0f;
}

boost::shared_ptr<Font> FindFont(const std::string& name, const std::string& section)
{
    const boost::shared_ptr<ResourceManager> resources = AppResourceManager();
    if (!resources)
        return boost::shared_ptr<Font>();
    return boost::dynamic_pointer_cast<Font>(resources->GetResourceData(name, section));
}

} // namespace

// The box takes the size the sprite read from its keys. This has to happen before ReadProperties,
// whose layouts overwrite the sprite's size with that of the text.
Label::Label(const boost::shared_ptr<PropertyNode>& node)
    : Sprite(node)
    , m_BoxWidth(GetWidth())
    , m_BoxHeight(GetHeight())
{
    if (node)
        ReadProperties(*node);
    else
        SetRenderFlag(RENDER_FLAG_ROUND_POSITION, true);
    SetUpScriptClass();
}

Label::Label(float x, float y, float width, float height, int32_t wrapStyle, const boost::shared_ptr<Font>& font)
    : Sprite(x, y, width, height)
    , m_Font(font)
    , m_WrapStyle(wrapStyle)
    , m_BoxWidth(width)
    , m_BoxHeight(height)
{
    SetRenderFlag(RENDER_FLAG_ROUND_POSITION, true);
    SetUpScriptClass();
}

Label::~Label() = default;

void Label::ReadProperties(const PropertyNode& node)
{
    if (node.HasProperty("font") && node.HasProperty("section"))
        SetFont(FindFont(node.GetPropertyString("font"), node.GetPropertyString("section")));
    // Reading stops at the first missing number: with color0, color1 and color3 given, color3 is
    // not read.
    for (int32_t index = 0;; ++index) {
        const std::string key = "color" + std::to_string(index);
        if (!node.HasProperty(key))
            break;
        Color color;
        color.SetARGB(static_cast<uint32_t>(StringToInt(node.GetPropertyString(key))));
        SetLayerColor(color, index);
    }
    if (node.HasProperty("wrapstyle"))
        m_WrapStyle = node.GetPropertyChoice("wrapstyle", kWrapStyleNames, 3, -1);
    if (node.HasProperty("padstyle"))
        m_PadStyle = node.GetPropertyChoice("padstyle", kPadStyleNames, 2, -1);
    if (node.HasProperty("alignh"))
        m_AlignH = node.GetPropertyChoice("alignh", kAlignNames, 3, -1);
    if (node.HasProperty("autofitheight"))
        m_AutoFitHeight = node.GetPropertyBool("autofitheight");
    if (node.HasProperty("lineheight"))
        m_LineHeight = ReadFloat(node, "lineheight");
    if (node.HasProperty("charspacing"))
        m_Lines.charSpacing = ReadFloat(node, "charspacing");
    // The text comes after the other fields so that the layout started by SetText already sees
    // them. A non-empty "textid" wins over "text".
    const std::string textId = node.GetPropertyString("textid");
    if (!textId.empty())
        SetText(GetGlobalText(textId));
    else if (!node.GetPropertyString("text").empty())
        SetText(node.GetPropertyString("text"));
    // Text looks sharp only on whole pixels, so that is the default here.
    if (!node.HasProperty("roundpos"))
        SetRenderFlag(RENDER_FLAG_ROUND_POSITION, true);
}

UTF8String Label::GetGlobalText(const std::string& key)
{
    const boost::shared_ptr<BasicProperties> constants = AppBasicProperties();
    return constants ? UTF8String(constants->GetString(key)) : UTF8String();
}

void Label::SetText(const UTF8String& text)
{
    // The replacement is made before the comparison, because m_Text holds the converted form;
    // setting the same raw text twice is then seen as no change.
    UTF8String changed = text;
    changed.ReplaceAll("\\n", "\n");
    if (changed == m_Text)
        return;
    m_Text = changed;
    UpdateLayout();
}

void Label::SetFont(const boost::shared_ptr<Font>& font)
{
    m_Font = font;
    UpdateLayout();
}

void Label::SetWrapStyle(int32_t style)
{
    if (style == m_WrapStyle)
        return;
    m_WrapStyle = style;
    UpdateLayout();
}

void Label::SetAlignH(int32_t align)
{
    if (align == m_AlignH)
        return;
    m_AlignH = align;
    UpdateLayout();
}

void Label::SetBoxWidth(float width)
{
    if (width == m_BoxWidth)
        return;
    m_BoxWidth = width;
    UpdateLayout();
}

void Label::SetBoxHeight(float height)
{
    if (height == m_BoxHeight)
        return;
    m_BoxHeight = height;
    UpdateLayout();
}

void Label::EnsureLayerColors(int32_t index)
{
    // Index 2 on an empty list adds three entries, 0 to 2. A list that is already long enough is
    // left alone.
    while (m_Lines.layerColors.Size() <= index)
        m_Lines.layerColors.PushBack(Color(1.0f, 0.0f, 0.0f, 0.0f));
}

void Label::SetLayerColor(const Color& color, int32_t index)
{
    if (index < 0 || index > kMaxLayerIndex) {
        DebugPrintf("Label: layer colour %d ignored; layers go from 0 to %d.\n", index, kMaxLayerIndex);
        return;
    }
    EnsureLayerColors(index);
    Color& entry = m_Lines.layerColors[index];
    if (entry == color)
        return;
    // Only the three colour channels are copied, so the entry keeps its own alpha. They are
    // written directly, which is why the dirty flag is set by hand.
    entry.red = color.red;
    entry.green = color.green;
    entry.blue = color.blue;
    entry.dirty = true;
    UpdateLayout();
}

float Label::GetOwnerX() const
{
    return GetX() + m_TextOffset.x;
}

float Label::GetOwnerY() const
{
    return GetY() + m_TextOffset.y;
}

void Label::SetAnchorPointType(eAnchorPoint kind)
{
    // A copy, not a reference: the base call changes the anchor, and the old value is needed for
    // the comparison after it.
    const AnchorPoint before = GetAnchor();
    Sprite::SetAnchorPointType(kind);
    if (before.kind != GetAnchor().kind || before.offset != GetAnchor().offset)
        UpdateLayout();
}

void Label::SetAnchorPointValue(const AnchorPoint& anchor)
{
    const AnchorPoint before = GetAnchor();
    Sprite::SetAnchorPointValue(anchor);
    if (before.kind != GetAnchor().kind || before.offset != GetAnchor().offset)
        UpdateLayout();
}

void Label::SetAnchorPoint(float x, float y)
{
    const AnchorPoint before = GetAnchor();
    Sprite::SetAnchorPoint(x, y);
    if (before.kind != GetAnchor().kind || before.offset != GetAnchor().offset)
        UpdateLayout();
}

void Label::ReleaseImage()
{
    if (!GetResourceImage() && !GraphicsSettings::GetImage())
        return;
    // The size is saved before the pictures are cleared and written back afterwards, so the sprite
    // measures the same with or without them.
    const float width = GetWidth();
    const float height = GetHeight();
    SetResourceImage(boost::shared_ptr<Image>());
    SetImage(boost::shared_ptr<ImageFrame>());
    SetSize(width, height);
}

void Label::UpdateLayout()
{
    // Without a font nothing can be measured. The old lines stay in m_Lines, but Render checks the
    // font before drawing them.
    if (!m_Font) {
        m_TextOffset = Point_t<float>(0.0f, 0.0f);
        m_TextWidth = 0.0f;
        m_TextHeight = 0.0f;
        ReleaseImage();
        return;
    }
    BreakLines();
    PlaceLines();
    if (m_WrapStyle != LABEL_WRAP_AUTOWIDTH && m_BoxWidth <= 0.0f) {
        ReleaseImage();
        return;
    }
    // The box only ever shrinks the result. With word wrap, a box of 100 x 20 and a text of 120.4
    // x 30.2, the sprite becomes 100 x 31 when the height fits itself to the text, and 100 x 20
    // when it does not. A text 60 wide in the same box gives a width of 60.
    float width = m_TextWidth;
    float height = m_TextHeight;
    if (m_WrapStyle != LABEL_WRAP_AUTOWIDTH && m_BoxWidth < width)
        width = m_BoxWidth;
    if (!m_AutoFitHeight && m_BoxHeight < height)
        height = m_BoxHeight;
    SetSize(std::ceil(width), std::ceil(height));
}

void Label::Render(Graphics& graphics)
{
    if (!m_Font || m_Lines.lines.IsEmpty())
        return;
    graphics.CopySettings(*this);
    // The label's colour tints every layer through the stack; its alpha
    // must count once, not once from the stack and once from the settings.
    graphics.PushColor(GetColor());
    graphics.SetAlpha(1.0f);
    m_Font->DrawText(graphics, m_Lines);
    // Balances PushColor above; without it the label's tint would stay on the stack for whatever
    // is drawn next.
    graphics.PopColor();
    graphics.MarkSettingsDrawn();
}

std::string Label::ToStringList() const
{
    return Sprite::ToStringList() + "\"" + m_Text.GetString() + "\"; ";
}

std::string Label::ToString() const
{
    return Sprite::ToString() + "\"" + m_Text.GetString() + "\"; ";
}

BaseObject* Label::_Factory::Create(boost::shared_ptr<PropertyNode> node)
{
    return new Label(node);
}

} // namespace Qor2
