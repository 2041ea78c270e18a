/*
 * Sets up a sprite from two kinds of description: a property node and a script table. In both, a
 * key that is absent leaves its setting alone, and the values go through the sprite's ordinary
 * setters. The order of the blocks matters, because an image resets the frame and may replace the
 * size, and a changed anchor can move the pivot. Images come from the application's resource
 * manager and tooltip texts from its basic properties, and either may be missing.
 */
#include "engine/core/Application.h"
#include "engine/core/BasicProperties.h"
#include "engine/core/NumberText.h"
#include "engine/core/PropertyTree.h"
#include "engine/core/ScriptRef.h"
#include "engine/graphics/Image.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/ModifierFrame.h"
#include "engine/scene/Sprite.h"

namespace Qor2 {
namespace {

float ReadFloat(const PropertyNode& node, const char* key)
{
    // A missing key reads as 0, which matters for the paired point keys: with only "anchorpointx"
    // given, the y of the anchor becomes 0.
    const boost::shared_ptr<PropertyValue> value = node.GetPropertyValue(key);
    return value ? value->GetFloat() : 0.0f;
}

// The blend-mode names scripts may use.
const char* const kScriptBlendModeNames[]
    = { "blend", "additive", "multiply", "copy", "copy_color", "buffer", nullptr };

} // namespace

void Sprite::ApplyProperties(const boost::shared_ptr<PropertyNode>& node)
{
    if (!node)
        return;
    const PropertyNode& keys = *node;
    // Width and height are applied one at a time, each keeping the other side as it stands.
    if (keys.HasProperty("width"))
        SetWidth(ReadFloat(keys, "width"));
    if (keys.HasProperty("height"))
        SetHeight(ReadFloat(keys, "height"));
    if (keys.HasProperty("alpha"))
        SetAlpha(ReadFloat(keys, "alpha"));
    // The colour arrives as text, is converted to an integer and unpacked as ARGB.
    if (keys.HasProperty("color")) {
        Color color;
        color.SetARGB(static_cast<uint32_t>(StringToInt(keys.GetPropertyString("color"))));
        SetColorRGB(color);
    }
    if (keys.HasProperty("rotation"))
        SetRotation(ReadFloat(keys, "rotation"));
    if (keys.HasProperty("skewx"))
        SetSkewX(ReadFloat(keys, "skewx"));
    if (keys.HasProperty("skewy"))
        SetSkewY(ReadFloat(keys, "skewy"));
    if (keys.HasProperty("roundpos"))
        SetRenderFlag(RENDER_FLAG_ROUND_POSITION, keys.GetPropertyBool("roundpos"));
    if (keys.HasProperty("usealphachannel"))
        SetRenderFlag(RENDER_FLAG_USE_ALPHA_CHANNEL, keys.GetPropertyBool("usealphachannel"));
    // A common scale shuts out the axis keys: with scale 2 and scalex 3 both axes get 2. In an
    // animation table the axis key would win instead.
    if (keys.HasProperty("scale")) {
        const float scale = ReadFloat(keys, "scale");
        SetScaleX(scale);
        SetScaleY(scale);
    } else {
        if (keys.HasProperty("scalex"))
            SetScaleX(ReadFloat(keys, "scalex"));
        if (keys.HasProperty("scaley"))
            SetScaleY(ReadFloat(keys, "scaley"));
    }
    // The key can only switch flipping on. Another word changes neither direction.
    if (keys.HasProperty("flip")) {
        const std::string flip = keys.GetPropertyString("flip");
        if (flip == "both" || flip == "horizontal")
            SetFlipHorizontal(true);
        if (flip == "both" || flip == "vertical")
            SetFlipVertical(true);
    }
    // The present mode is passed along as the fallback for the choice.
    if (keys.HasProperty("blendmode")) {
        SetBlendMode(static_cast<eBlendMode>(
            keys.GetPropertyChoice("blendmode", g_BlendModeNames, kBlendModeNameCount, GetBlendMode())));
    }
    if (keys.HasProperty("image")) {
        const std::string image = keys.GetPropertyString("image");
        const std::string section = keys.GetPropertyString("section");
        // Stays null without a resource manager, and is handed to SetResourceImage all the same.
        boost::shared_ptr<Image> picture;
        if (const boost::shared_ptr<ResourceManager> resources = AppResourceManager()) {
            picture = keys.HasProperty("sheetid")
                ? resources->GetSheetImage(image, section, keys.GetPropertyString("sheetid"))
                : resources->GetImage(image, section);
        }
        SetResourceImage(picture);
        // The size is taken over only when the sprite really holds an image. If it resizes to its
        // image, this replaces a width and height set by the keys above.
        if (m_ResourceImage) {
            SetCurrentFrame(0);
            if (m_ResizeToImage)
                UpdateSizeFromImage();
        }
    }
    // Has to come after the image, which puts the sprite back to frame 0.
    if (keys.HasProperty("currentframe"))
        SetCurrentFrame(StringToInt(keys.GetPropertyString("currentframe")));
    if (keys.HasProperty("frametime"))
        ApplyFrameTime(keys);
    // A named anchor takes precedence over coordinates, which are then ignored.
    if (keys.HasProperty("anchorpoint")) {
        SetAnchorPointType(static_cast<eAnchorPoint>(
            keys.GetPropertyChoice("anchorpoint", g_AnchorNames, kAnchorNameCount, GetAnchor().kind)));
    } else if (keys.HasProperty("anchorpointx") || keys.HasProperty("anchorpointy")) {
        SetAnchorPoint(ReadFloat(keys, "anchorpointx"), ReadFloat(keys, "anchorpointy"));
    }
    // Comes after the anchor because setting the anchor type measures a linked pivot again; a
    // pivot given here must have the last word.
    if (keys.HasProperty("pivotpoint")) {
        SetPivotPointType(static_cast<eAnchorPoint>(
            keys.GetPropertyChoice("pivotpoint", g_AnchorNames, kAnchorNameCount, GetPivot().kind)));
    } else if (keys.HasProperty("pivotpointx") || keys.HasProperty("pivotpointy")) {
        SetPivotPoint(ReadFloat(keys, "pivotpointx"), ReadFloat(keys, "pivotpointy"));
    }
    if (keys.HasProperty("tooltip")) {
        // The property holds the key of a text, not the text itself. Without the text table the
        // old tooltip remains.
        const boost::shared_ptr<BasicProperties> texts = AppBasicProperties();
        if (texts)
            SetToolTip(texts->GetString(keys.GetPropertyString("tooltip")));
    }
    if (keys.HasProperty("command"))
        m_Command = keys.GetPropertyString("command");
}

// Keeps one frame animation per sprite: an existing modifier is adjusted, and a new one is made
// only if none is found. A frame time of 0 or less makes none and cancels the one that is there.
void Sprite::ApplyFrameTime(const PropertyNode& keys)
{
    const int32_t frameTime = StringToInt(keys.GetPropertyString("frametime"));
    ModifierFrame* frames = FindFrameModifier();
    if (frameTime <= 0) {
        if (frames)
            frames->SetCancelled(true);
        return;
    }
    if (frames) {
        frames->SetFrameTime(frameTime);
    } else {
        frames = new ModifierFrame(frameTime, 0, FRAME_FORWARD, false);
        AddModifier(frames, true);
    }
    // Done for a found and a new modifier alike, with its own direction as the fallback. The
    // "framedirection" key therefore has an effect only together with a positive frame time.
    frames->SetDirection(
        keys.GetPropertyChoice("framedirection", g_FrameDirectionNames, kFrameDirectionCount, frames->GetDirection()));
}

void Sprite::ReadScriptTable(const LuaRef& table)
{
    std::string image;
    std::string section;
    // Both fields are needed to find an image; with only one of them the image stays as it is.
    if (ScriptRef::GetStringField(table, "image", image) && ScriptRef::GetStringField(table, "section", section)) {
        if (const boost::shared_ptr<ResourceManager> resources = AppResourceManager())
            SetResourceImage(resources->GetImage(image, section));
    }
    float alpha = 0.0f;
    // The field is read into a local first, so a table without "alpha" does not set the 0 it
    // starts with.
    if (ScriptRef::GetFloatField(table, "alpha", alpha))
        SetAlpha(alpha);

    // The bar separates the two accepted spellings of the key.
    const LuaRef anchor = table.GetFieldAny("anchorpoint|anchorPoint");
    if (anchor.IsString() || anchor.IsNumber()) {
        SetAnchorPointType(static_cast<eAnchorPoint>(anchor.IndexIn(g_AnchorNameList)));
    } else if (anchor.IsTable()) {
        // The present anchor fills a coordinate the table omits: {x = 5} on an anchor of (10, 20)
        // gives (5, 20).
        float x = GetAnchorX();
        float y = GetAnchorY();
        ScriptRef::GetFloatField(anchor, "x", x);
        ScriptRef::GetFloatField(anchor, "y", y);
        SetAnchorPoint(x, y);
    }

    // A name that is no blend mode keeps the current one: the renderers
    // have no blending for anything outside their table.
    const LuaRef blend = table.GetFieldAny("blendmode|blendMode");
    if (blend.IsString() || blend.IsNumber()) {
        // The position in the name list is cast to the blend mode, so the list has to follow the
        // order of eBlendMode.
        const int mode = blend.IndexIn(kScriptBlendModeNames);
        if (mode >= 0)
            SetBlendMode(static_cast<eBlendMode>(mode));
    }

    // Read after the anchor for the same reason as in ApplyProperties: a linked pivot would
    // otherwise be measured anew.
    const LuaRef pivot = table.GetFieldAny("pivotpoint|pivotPoint");
    if (pivot.IsString() || pivot.IsNumber()) {
        SetPivotPointType(static_cast<eAnchorPoint>(pivot.IndexIn(g_AnchorNameList)));
    } else if (pivot.IsTable()) {
        // Works like the table form of the anchor, with the pivot's stored offset as the source of
        // a missing coordinate.
        const Point_t<float> current = GetPivot().offset;
        float x = current.x;
        float y = current.y;
        ScriptRef::GetFloatField(pivot, "x", x);
        ScriptRef::GetFloatField(pivot, "y", y);
        SetPivotPoint(x, y);
    }
}

} // namespace Qor2
