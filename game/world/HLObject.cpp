/*
 * A highlight picture that starts invisible and is blended additively over what lies below.
 * Hovering fades it in and out through alpha modifiers, while a selected highlight takes its alpha
 * from the running level's blink master at each Update. Hit tests go from the cheap box test to
 * the alpha of a mask image, which is the shown picture unless SetHLImage names another.
 */
#include "game/world/HLObject.h"

#include "engine/graphics/Image.h"
#include "engine/graphics/ImageData.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/scene/ModifierAlpha.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/ResourceLookup.h"
#include "game/world/Level.h"

#include <cmath>

namespace {

// The section of the current restaurant's pictures; empty without a player.
std::string RestaurantSection()
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    return player ? player->GetCurrentResourceSection() : std::string();
}

} // namespace

HLObject::HLObject()
    : Qor2::Sprite(0.0f, 0.0f, boost::shared_ptr<Qor2::Image>())
{
    SetUp();
}

// The mask is set here by hand: the base constructor cannot reach this class's SetResourceImage
// override.
HLObject::HLObject(float x, float y, const boost::shared_ptr<Qor2::Image>& image)
    : Qor2::Sprite(x, y, image)
    , m_MaskImage(image)
{
    SetUp();
}

HLObject::~HLObject() = default;

void HLObject::SetUp()
{
    m_Cursor.SetOwner(this);
    SetAlpha(0.0f);
    SetBlendMode(Qor2::BLEND_MODE_ADDITIVE);
}

bool HLObject::IsInside(float x, float y) const
{
    if (!m_Active)
        return false;
    const Qor2::Point_t<float> local = ScreenToLocal(x, y);
    if (local.x < 0.0f || local.x >= GetWidth() || local.y < 0.0f || local.y >= GetHeight())
        return false;
    // A negative threshold turns the mask off, and the whole box counts.
    if (m_AlphaThreshold < 0)
        return true;
    return IsMaskHit(local.x, local.y);
}

bool HLObject::IsMaskHit(float localX, float localY) const
{
    const boost::shared_ptr<Qor2::ImageFrame> frame = m_MaskImage ? m_MaskImage->GetFrame(GetCurrentFrame()) : nullptr;
    const boost::shared_ptr<Qor2::ImageData> data = frame ? frame->GetData() : nullptr;
    // Without readable pixels the box test alone decides, so the object can still be hit.
    if (!data || !data->Lock(true))
        return true;
    auto x = static_cast<int32_t>(std::floor(localX));
    auto y = static_cast<int32_t>(std::floor(localY));
    // The mask is tested as the picture is drawn, mirrored with it.
    if (GetFlipFlags() & Qor2::FLIP_HORIZONTAL)
        x = static_cast<int32_t>(GetWidth()) - 1 - x;
    // With a height of 40, row 0 reads mask row 39.
    if (GetFlipFlags() & Qor2::FLIP_VERTICAL)
        y = static_cast<int32_t>(GetHeight()) - 1 - y;
    // A smaller mask (SetHLImage) covers only part of the highlight.
    bool hit = false;
    if (x >= 0 && y >= 0 && x < frame->GetWidth() && y < frame->GetHeight()) {
        // The alpha is the pixel's top byte, 0 to 255. The test is strict: a threshold of 128
        // needs at least 129.
        const uint32_t alpha = *frame->GetPixelAddress(x, y) >> 24;
        hit = static_cast<int32_t>(alpha) > m_AlphaThreshold;
    }
    data->Unlock();
    return hit;
}

void HLObject::Update(int32_t elapsedMs)
{
    // The base update runs first, so the blink alpha set below replaces whatever alpha it left.
    Qor2::Sprite::Update(elapsedMs);
    if (!m_Selected)
        return;
    // Outside a running day a selected highlight keeps its alpha.
    const Level* level = GetRunningLevel();
    if (level && level->GetBlinkMaster())
        SetAlpha(level->GetBlinkMaster()->GetAlpha());
}

void HLObject::SetResourceImage(const boost::shared_ptr<Qor2::Image>& image)
{
    Qor2::Sprite::SetResourceImage(image);
    // A new picture also replaces the mask, so SetHLImage has to be called after SetImage to last.
    m_MaskImage = image;
}

void HLObject::CancelInput()
{
    OnFocusLost();
}

void HLObject::OnFocusLost()
{
    m_Cursor.SetActive(false);
}

void HLObject::SetHighlighted(bool on)
{
    m_Cursor.SetActive(on);
    m_Highlighted = on;
    // The fade starts at the present alpha, so turning back halfway does not make the picture
    // jump.
    AddModifier(new Qor2::ModifierAlpha(GetAlpha(), on ? kHighlightAlpha : 0.0f, kFadeMs), true);
}

void HLObject::SetSelected(bool on)
{
    m_Selected = on;
    // Running fades are dropped so that they do not compete with the blink alpha; deselecting then
    // fades out from wherever the blink stood.
    RemoveModifiers();
    if (!on)
        AddModifier(new Qor2::ModifierAlpha(GetAlpha(), 0.0f, kFadeMs), true);
}

void HLObject::Clear()
{
    // The selected flag stays as it is: during a day, the next Update gives a selected highlight
    // the blink alpha again.
    RemoveModifiers();
    SetAlpha(0.0f);
}

void HLObject::SetImage(const std::string& name, const std::string& section)
{
    SetResourceImage(FindImage(name, section));
}

void HLObject::SetImage(const std::string& name)
{
    SetImage(name, RestaurantSection());
}

void HLObject::SetHLImage(const std::string& name)
{
    m_MaskImage = FindImage(name, RestaurantSection());
}
