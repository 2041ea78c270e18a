#include "engine/scene/Sprite.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/scene/ModifierFrame.h"

#include <boost/make_shared.hpp>

#include <cstdio>

namespace Qor2 {

Sprite::Sprite(const boost::shared_ptr<PropertyNode>& node)
    : GameNode(node)
{
    ApplyProperties(node);
    SetUpScriptClass();
}

Sprite::Sprite(float x, float y, const boost::shared_ptr<Image>& image)
{
    SetPositionQuietly(x, y);
    SetResourceImage(image);
    SetUpScriptClass();
}

Sprite::Sprite(float x, float y, float width, float height)
{
    SetPositionQuietly(x, y);
    SetSize(width, height);
    SetUpScriptClass();
}

Sprite::Sprite(const Sprite& other)
    : GameNode(other)
    , GraphicsSettings(other)
    , iRenderable()
    , iClippable()
    , m_CurrentFrame(other.m_CurrentFrame)
    , m_ResourceImage(other.m_ResourceImage)
    , m_ClipPolygon(other.m_ClipPolygon)
    , m_ToolTip(other.m_ToolTip)
{
    SetUpScriptClass();
}

Sprite::Sprite(const LuaRef& table)
    : GameNode(table)
{
    ReadScriptTable(table);
    SetUpScriptClass();
}

Sprite::~Sprite() = default;

void Sprite::SetUpScriptClass()
{
    SetupScriptClass("Sprite.lua", this, "kora.Sprite", kScriptClassName, "Sprite", GetScriptFunctions());
}

// Only a coordinate that is not 0 is written, so a sprite at the origin stays clean.
void Sprite::SetPositionQuietly(float x, float y)
{
    if (x != 0.0f) {
        m_X = x;
        SetMatrixDirty();
    }
    if (y != 0.0f) {
        m_Y = y;
        SetMatrixDirty();
    }
}

void Sprite::SetX(float x)
{
    if (x == GetX())
        return;
    m_X = x;
    SetMatrixDirty();
}

void Sprite::SetY(float y)
{
    if (y == GetY())
        return;
    m_Y = y;
    SetMatrixDirty();
}

void Sprite::SetToolTip(const std::string& text)
{
    if (text.empty()) {
        m_ToolTip.reset();
        return;
    }
    if (m_ToolTip)
        *m_ToolTip = UTF8String(text);
    else
        m_ToolTip = boost::make_shared<UTF8String>(text);
}

int32_t Sprite::GetFrameCount() const
{
    return m_ResourceImage ? m_ResourceImage->GetFrameCount() : 1;
}

void Sprite::GetFirstFrame()
{
    SetCurrentFrame(0);
}

void Sprite::GetLastFrame()
{
    SetCurrentFrame(m_ResourceImage ? GetFrameCount() - 1 : 0);
}

void Sprite::SetCurrentFrame(int32_t index)
{
    if (index == m_CurrentFrame)
        return;
    m_CurrentFrame = index;
    if (m_ResourceImage)
        SetImage(m_ResourceImage->GetFrame(index));
}

boost::shared_ptr<Image> Sprite::GetResourceImage() const
{
    return m_ResourceImage;
}

void Sprite::SetResourceImage(const boost::shared_ptr<Image>& image)
{
    if (image == m_ResourceImage)
        return;
    m_ResourceImage = image;
    SetImage(image ? image->GetFirstFrame() : boost::shared_ptr<ImageFrame>());
    if (m_ResizeToImage)
        UpdateSizeFromImage();
    SetCurrentFrame(0);
}

void Sprite::SetImage(const boost::shared_ptr<ImageFrame>& frame)
{
    if (frame == GraphicsSettings::GetImage())
        return;
    GraphicsSettings::SetImage(frame);
    if (m_ResizeToImage)
        UpdateSizeFromImage();
}

ModifierFrame* Sprite::FindFrameModifier() const
{
    for (const SmartPtr<Modifier>& modifier : GetModifiers()) {
        if (ModifierFrame* frames = dynamic_cast<ModifierFrame*>(modifier.Get()))
            return frames;
    }
    return nullptr;
}

void Sprite::SetClipRect(float x, float y, float width, float height)
{
    SetClipArea(new PolygonF(RectF(x, y, width, height)));
}

void Sprite::SetClipArea(PolygonF* area)
{
    m_ClipPolygon = area;
}

void Sprite::Render(Graphics& graphics)
{
    graphics.CopySettings(*this);
    graphics.Draw();
    graphics.MarkSettingsDrawn();
}

std::string Sprite::ToStringList() const
{
    char position[32];
    std::snprintf(position, sizeof(position), "(%.1f, %.1f) ", GetX(), GetY());
    return GameNode::ToStringList() + position;
}

BaseObject* Sprite::_Factory::Create(boost::shared_ptr<PropertyNode> node)
{
    return new Sprite(node);
}

} // namespace Qor2
