/*
 * Shows text made up of several label runs per line, along with pictures. SetText stores the text
 * and calls UpdateLayout, which lays out the runs and then has RenderBuffer draw them into a
 * picture that becomes the sprite's image. Render does not use that picture: it draws the runs and
 * pictures themselves under this sprite's colour and matrix.
 */
#include "engine/gui/LabelStyle.h"

#include "engine/core/Application.h"
#include "engine/core/PropertyTree.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Renderer.h"
#include "engine/resources/ResourceManager.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <cmath>

namespace Qor2 {
namespace {

const char* const kWrapStyles[] = { "autowidth", "wordwrap", "truncate" };
const char* const kAlignments[] = { "left", "center", "right" };

// A key that is present but names no choice reads as -1.
int32_t ReadChoice(const PropertyNode& node, const char* key, const char* const* choices, int32_t count, int32_t absent)
{
    if (!node.HasProperty(key))
        return absent;
    return node.GetPropertyChoice(key, choices, count, -1);
}

} // namespace

LabelStyle::LabelStyle(const boost::shared_ptr<PropertyNode>& node)
    : Sprite(node)
{
    if (node)
        ReadProperties(*node);
}

LabelStyle::~LabelStyle() = default;

void LabelStyle::ReadProperties(const PropertyNode& node)
{
    // Both keys are needed to look up a font. A resource of another kind casts to null and leaves
    // the style without one.
    if (node.HasProperty("font") && node.HasProperty("section")) {
        boost::shared_ptr<ResourceManager> resources = AppResourceManager();
        if (resources) {
            m_Style.font = boost::dynamic_pointer_cast<Font>(
                resources->GetResourceData(node.GetPropertyString("font"), node.GetPropertyString("section")));
        }
    }
    // Passing the current value as the absent case keeps it when the key is missing.
    m_Style.wrapStyle = ReadChoice(node, "wrapstyle", kWrapStyles, 3, m_Style.wrapStyle);
    m_Style.alignH = ReadChoice(node, "alignh", kAlignments, 3, m_Style.alignH);
    if (node.HasProperty("autofitheight"))
        m_AutoFit = node.GetPropertyBool("autofitheight");
    // Read last, because SetText lays the text out at once with the font, wrapping and alignment
    // set above. "text" wins over "textid".
    if (node.HasProperty("text"))
        SetText(node.GetPropertyString("text"));
    else if (node.HasProperty("textid"))
        SetText(Label::GetGlobalText(node.GetPropertyString("textid")));
}

void LabelStyle::SetText(const UTF8String& text)
{
    UTF8String copy = text;
    // Turns a written backslash and n into a real line break. It comes before the comparison
    // because m_Text holds the converted form.
    copy.ReplaceAll("\\n", "\n");
    // Equal text skips the layout, so after a change of style alone UpdateLayout has to be called
    // directly.
    if (copy == m_Text)
        return;
    m_Text = copy;
    UpdateLayout();
}

void LabelStyle::UpdateLayout()
{
    // Layout goes first: RenderBuffer takes its picture size and its runs from the result.
    Layout();
    RenderBuffer();
}

void LabelStyle::RenderBuffer()
{
    boost::shared_ptr<Renderer> renderer = AppRenderer();
    if (!renderer)
        return;
    // Rounded up so a fractional edge still fits: a width of 100.2 gives 101 pixels.
    const int32_t width = static_cast<int32_t>(std::ceil(GetWidth()));
    const int32_t height = static_cast<int32_t>(std::ceil(GetHeight()));
    boost::shared_ptr<Image> buffer = renderer->CreateRenderImage(kBufferName, width, height, true, true);
    // A picture the device could not make would take the label's size with it.
    if (!buffer || !Image::GetRenderTarget(buffer->GetData()))
        return;
    SetResourceImage(buffer);
    boost::shared_ptr<Graphics> graphics = buffer->CreateGraphics();
    if (!graphics)
        return;
    graphics->Begin();
    graphics->SetColorValue(Color(0.0f, 0.0f, 0.0f, 0.0f));
    graphics->Clear();
    graphics->SetBlendMode(BLEND_MODE_BUFFER);
    // Puts a rectangle in each run's text colour beneath it. All rectangles are drawn before the
    // first glyph, so none can cover the letters of a neighbouring run.
    for (const boost::shared_ptr<TextLine>& line : m_Lines) {
        for (const SmartPtr<Label>& run : *line) {
            const boost::shared_ptr<Font> font = run->GetFont();
            const QorVector<Color>& layerColors = run->GetLines().layerColors;
            Color color(1.0f, 0.0f, 0.0f, 0.0f);
            // The font's last layer colour serves full-colour fonts and runs without colours of
            // their own; other runs use their first layer colour. A run with neither font nor
            // colours keeps the default above.
            if (font && (font->HasFullColorPicture() || layerColors.IsEmpty()))
                color = font->GetLastLayerColor();
            else if (!layerColors.IsEmpty())
                color = layerColors[0];
            graphics->SetColorRGB(color);
            graphics->FillRect(RectF(run->GetX(), run->GetY(), run->GetWidth(), run->GetHeight()));
        }
    }
    graphics->SetBlendMode(BLEND_MODE_6);
    for (const boost::shared_ptr<TextLine>& line : m_Lines) {
        for (const SmartPtr<Label>& run : *line)
            run->Render(*graphics);
    }
    // Pictures come after the text and so lie over it, in the same order as in Render.
    for (const SmartPtr<Sprite>& picture : m_Style.pictures)
        picture->Render(*graphics);
    graphics->End();
}

void LabelStyle::Render(Graphics& graphics)
{
    graphics.PushColor(GetColor());
    // Brings the local matrix up to date before it is pushed; the runs' and pictures' positions
    // are relative to it.
    UpdateMatrices();
    graphics.PushMatrix(GetLocalMatrix());
    for (const boost::shared_ptr<TextLine>& line : m_Lines) {
        for (const SmartPtr<Label>& run : *line)
            run->Render(graphics);
    }
    for (const SmartPtr<Sprite>& picture : m_Style.pictures)
        picture->Render(graphics);
    // Undone in reverse order of the pushes, so whatever is drawn next finds the matrix and colour
    // it had before.
    graphics.PopMatrix();
    graphics.PopColor();
    graphics.MarkSettingsDrawn();
}

BaseObject* LabelStyle::_Factory::Create(boost::shared_ptr<PropertyNode> node)
{
    return new LabelStyle(node);
}

} // namespace Qor2
