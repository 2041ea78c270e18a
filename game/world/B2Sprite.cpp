/*
 * Plays named frame animations, keeps a sprite in drawing order among its siblings and passes
 * changes of its look on to its highlight. Animate turns a name into a picture; after that Update
 * collects time and StepFrames spends it on frames until the loops run out and EndAnimation
 * decides what stays on show. The overridden setters call the engine's version first and then
 * repeat the change on m_Highlight when there is one. SetY sorts only on the world layer, while
 * Reposition searches the whole sibling list under whatever parent.
 */
#include "game/world/B2Sprite.h"

#include "engine/core/Application.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/resources/ResourceManager.h"
#include "game/shell/GameConstants.h"
#include "game/shell/ResourceLookup.h"
#include "game/world/HLObject.h"
#include "game/world/Level.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kShadowSection = "ingame";

// Without a resource manager nothing counts as held, so FindImageName runs out of parts and hands
// back the name it was given.
bool SectionHoldsPicture(const std::string& section, const std::string& name)
{
    const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager();
    return resources && resources->HasResource(name, section);
}

} // namespace

B2Sprite::B2Sprite()
    : Qor2::Sprite(0.0f, 0.0f, boost::shared_ptr<Qor2::Image>())
{
}

B2Sprite::B2Sprite(float x, float y, bool flipHorizontal, const boost::shared_ptr<Qor2::Image>& image)
    : Qor2::Sprite(x, y, image)
{
    // The engine's setter is enough here: a sprite under construction has no highlight yet.
    if (flipHorizontal)
        Qor2::Sprite::SetFlipHorizontal(true);
}

B2Sprite::~B2Sprite()
{
    // A screen overhead hangs elsewhere and would outlive the sprite; the
    // highlight may still be held as the hovered one and must not call back.
    if (m_Overhead && m_Overhead->GetParent() != this)
        m_Overhead->SetObsolete(true);
    if (m_Highlight) {
        m_Highlight->SetMethod(nullptr, nullptr);
        m_Highlight->SetActive(false);
    }
}

void B2Sprite::SetDefaultFrameRate(int32_t framesPerSecond)
{
    // Animate divides 1000 by this rate, so it must not be 0.
    m_DefaultFrameRate = std::max(framesPerSecond, 1);
}

void B2Sprite::SetOverheadFrameTime(int32_t ms)
{
    m_OverheadFrameTime = std::max(ms, 1);
}

void B2Sprite::Animate(
    const std::string& name, int32_t loops, bool returnToDefault, int32_t framesPerSecond, bool holdLastFrame)
{
    if (name.empty())
        return;
    // Left-facing pictures are the right-facing ones mirrored.
    std::string imageName = CalcImageName(name);
    // Only the first "_LEFT" is replaced: "WALK_LEFT_TRAY" becomes "WALK_RIGHT_TRAY", drawn
    // mirrored.
    const size_t left = imageName.find("_LEFT");
    const bool mirrored = left != std::string::npos;
    if (mirrored)
        imageName.replace(left, 5, "_RIGHT");
    // Must come before the early return below: turning from "WALK_RIGHT" to "WALK_LEFT" gives the
    // same picture name, and only the flip tells them apart.
    SetFlipHorizontal(mirrored);
    imageName = FindImageName(imageName);
    // m_LoopsLeft counts down, so asking again for 3 loops restarts the picture once the first
    // loop is over, while an endless -1 keeps matching.
    if (imageName == m_ImageName && loops == m_LoopsLeft)
        return;

    if (framesPerSecond <= 0)
        framesPerSecond = m_DefaultFrameRate;
    m_Animation = name;
    m_ImageName = imageName;
    m_LoopsLeft = loops;
    m_ReturnToDefault = returnToDefault;
    // Whole milliseconds: 30 frames a second give 33. Above 1000 a second the quotient is 0, and
    // the floor of 1 keeps StepFrames from dividing by zero.
    m_FrameTime = std::max(1000 / framesPerSecond, 1);
    m_HoldLastFrame = holdLastFrame;
    SetResourceImage(FindImage(imageName, m_DefaultSection));
    SetCurrentFrame(0);
    // Has to follow the picture change, since the anchor is worked out from the new picture's
    // height.
    KeepAnchorAboveBottom();
}

void B2Sprite::Update(int32_t elapsedMs)
{
    Qor2::Sprite::Update(elapsedMs);
    if (m_LoopsLeft == 0)
        return;
    // A frame's time is counted before it is shown.
    StepFrames();
    // From a zero counter, 25 ms updates and 40 ms frames leave 25, then 50; the third call steps
    // one frame, keeps 10 and adds 25.
    m_FrameElapsed += elapsedMs;
}

void B2Sprite::StepFrames()
{
    while (m_LoopsLeft != 0 && m_FrameElapsed >= m_FrameTime) {
        const int32_t count = std::max(GetFrameCount(), 1);
        // Brings any index into 0 to count - 1, negative ones too: -1 of 4 frames becomes 3.
        const int32_t current = ((GetCurrentFrame() % count) + count) % count;
        if (m_LoopsLeft < 0) {
            // Endless: every step due at once, none dropped.
            const int32_t steps = m_FrameElapsed / m_FrameTime;
            m_FrameElapsed -= steps * m_FrameTime;
            // With 4 frames of 40 ms, frame 3 showing and 100 ms collected, 2 steps are due: 20 ms
            // remain and the frame is (3 + 2) % 4 = 1. The sum is 64-bit so that a large step
            // count cannot overflow it.
            SetCurrentFrame(static_cast<int32_t>((static_cast<int64_t>(current) + steps) % count));
            return;
        }
        m_FrameElapsed -= m_FrameTime;
        const int32_t next = (current + 1) % count;
        SetCurrentFrame(next);
        // A loop is complete when the frame wraps to 0. EndAnimation starts the default animation
        // with 0 loops, which also ends this while loop.
        if (next == 0 && --m_LoopsLeft == 0)
            EndAnimation();
    }
}

void B2Sprite::EndAnimation()
{
    // Returning to the default wins over holding the last frame. With 0 loops the default shows as
    // a still first frame. If neither applies, the sprite stays on frame 0, where the last wrap
    // left it.
    if (m_ReturnToDefault && m_DefaultAnimation != m_Animation)
        Animate(m_DefaultAnimation, 0, false, -1, false);
    else if (m_HoldLastFrame)
        SetCurrentFrame(std::max(GetFrameCount(), 1) - 1);
}

void B2Sprite::SetAnchorBotY(float value)
{
    if (value == m_AnchorBotY)
        return;
    m_AnchorBotY = value;
    KeepAnchorAboveBottom();
}

void B2Sprite::KeepAnchorAboveBottom()
{
    // A picture 60 wide and 100 high with a value of 8 gets its anchor at (30, 92). Setting -1
    // leaves the anchor where it was and only stops later adjustment.
    if (std::fabs(m_AnchorBotY - kAnchorNotSet) > 0.001f)
        SetAnchorPoint(GetWidth() * 0.5f, GetHeight() - m_AnchorBotY);
}

std::string B2Sprite::CalcImageName(const std::string& name)
{
    return name;
}

std::string B2Sprite::FindImageName(const std::string& name)
{
    std::string candidate = name;
    // "WALK_RIGHT_TRAY" is tried first, then "WALK_RIGHT", then "WALK". If none is held, the full
    // name is returned, not the shortest.
    while (!SectionHoldsPicture(m_DefaultSection, candidate)) {
        const size_t cut = candidate.rfind('_');
        if (cut == std::string::npos)
            return name;
        candidate.erase(cut);
    }
    return candidate;
}

void B2Sprite::SetY(float y)
{
    const float oldY = GetY();
    if (GetParent() && GetParent()->GetTag() == GAMELAYER_WORLD)
        SortAmongSiblings(oldY, y);
    if (y != oldY)
        Qor2::Sprite::SetY(y);
}

void B2Sprite::SortAmongSiblings(float oldY, float newY)
{
    // A sprite passes only the siblings it really passes: it stops before
    // (moving down) or behind (moving up) siblings of equal y.
    if (oldY < newY) {
        Qor2::GameNode* passed = nullptr;
        // Stopping at the first sibling that is not higher up relies on the siblings being sorted
        // already. With 10, 20 and 30 following, a move from 5 to 20 passes only the 10.
        for (Qor2::GameNode* next = GetNextSibling(); next && newY > next->GetY(); next = next->GetNextSibling())
            passed = next;
        if (passed)
            Qor2::GameNode::MoveInFrontOf(this, passed);
    } else if (oldY > newY) {
        // The run of siblings right before this one that stand lower.
        Qor2::GameNode* runStart = nullptr;
        for (Qor2::GameNode* node = GetParent()->GetFirstChild(); node && node != this; node = node->GetNextSibling()) {
            if (newY < node->GetY()) {
                if (!runStart)
                    runStart = node;
            } else {
                // Any sibling that is not lower breaks the run, so only the unbroken run just
                // before this sprite counts. With 10, 20 and 30 before it, a move up to 20 puts
                // the sprite between 20 and 30.
                runStart = nullptr;
            }
        }
        if (runStart)
            Qor2::GameNode::MoveBehind(this, runStart);
    }
}

void B2Sprite::Reposition(float x, float y)
{
    SetX(x);
    SetY(y);
    Qor2::GameNode* parent = GetParent();
    if (!parent)
        return;
    Qor2::GameNode* last = nullptr;
    for (Qor2::GameNode* node = parent->GetFirstChild(); node; node = node->GetNextSibling()) {
        if (node == this)
            continue;
        // Strictly greater, so the sprite ends up after siblings of equal y and is drawn over
        // them.
        if (node->GetY() > GetY()) {
            Qor2::GameNode::MoveBehind(this, node);
            return;
        }
        last = node;
    }
    // No sibling stands lower, so the sprite goes to the end of the list; an only child has
    // nothing to pass.
    if (last)
        Qor2::GameNode::MoveInFrontOf(this, last);
}

void B2Sprite::Reposition()
{
    // Leaves the position as it is and only finds the place among the siblings anew.
    Reposition(GetX(), GetY());
}

void B2Sprite::SetCurrentFrame(int32_t index)
{
    Qor2::Sprite::SetCurrentFrame(index);
    if (m_Highlight)
        m_Highlight->SetCurrentFrame(index);
}

void B2Sprite::SetResourceImage(const boost::shared_ptr<Qor2::Image>& image)
{
    Qor2::Sprite::SetResourceImage(image);
    if (m_Highlight)
        m_Highlight->SetResourceImage(image);
}

void B2Sprite::SetColorRGB(const Qor2::Color& color)
{
    Qor2::Sprite::SetColorRGB(color);
    if (m_Highlight)
        m_Highlight->SetColorRGB(color);
}

void B2Sprite::SetColor(float alpha, float red, float green, float blue)
{
    const Qor2::Color color(alpha, red, green, blue);
    Qor2::Sprite::SetColorRGB(color);
    if (m_Highlight)
        m_Highlight->SetColorValue(color);
}

void B2Sprite::SetFlipHorizontal(bool on)
{
    Qor2::Sprite::SetFlipHorizontal(on);
    if (m_Highlight)
        m_Highlight->SetFlipHorizontal(on);
}

void B2Sprite::SetFlipVertical(bool on)
{
    Qor2::Sprite::SetFlipVertical(on);
    if (m_Highlight)
        m_Highlight->SetFlipVertical(on);
}

void B2Sprite::SetAnchorPointType(Qor2::eAnchorPoint kind)
{
    Qor2::Sprite::SetAnchorPointType(kind);
    if (m_Highlight)
        m_Highlight->SetAnchorPointType(kind);
}

void B2Sprite::SetAnchorPointValue(const Qor2::AnchorPoint& anchor)
{
    Qor2::Sprite::SetAnchorPointValue(anchor);
    if (m_Highlight)
        m_Highlight->SetAnchorPointValue(anchor);
}

void B2Sprite::SetAnchorPoint(float x, float y)
{
    Qor2::Sprite::SetAnchorPoint(x, y);
    if (m_Highlight)
        m_Highlight->SetAnchorPoint(x, y);
}

void B2Sprite::Render(Qor2::Graphics& graphics)
{
    RenderShadow(graphics);
    Qor2::Sprite::Render(graphics);
}

void B2Sprite::SetShadow(const std::string& name)
{
    m_Shadow = name;
    // An empty name drops the picture, and RenderShadow then draws nothing.
    m_ShadowImage = name.empty() ? nullptr : FindImage(name, kShadowSection);
}

void B2Sprite::RenderShadow(Qor2::Graphics& graphics)
{
    if (!m_ShadowVisible || !m_ShadowImage)
        return;
    const boost::shared_ptr<Qor2::ImageFrame> frame = m_ShadowImage->GetFirstFrame();
    if (!frame)
        return;
    // Centred under the sprite's bottom edge (halves rounded toward zero).
    const float x = GetWidth() * 0.5f - static_cast<float>(frame->GetWidth() / 2) + m_ShadowX;
    // The sums use whole-number halves: a sprite 60 by 100 with a shadow 25 by 10 and no offsets
    // gives x = 30 - 12 = 18 and y = 100 - 5 = 95, so half the shadow hangs below the sprite.
    const float y = GetHeight() - static_cast<float>(frame->GetHeight() / 2) + m_ShadowY;
    graphics.PushMatrix(GetLocalMatrix());
    // The position was measured from the picture's top left corner, so the anchor is taken off to
    // fit the sprite's local matrix.
    graphics.PushTranslation(x - GetAnchorX(), y - GetAnchorY());
    graphics.ResetSettings();
    graphics.SetImageAndSize(frame);
    // Multiplying by the sprite's alpha makes the shadow fade along with it.
    graphics.SetAlpha(GetConstantFloat("SHADOW_ALPHA") * GetAlpha());
    graphics.Draw();
    // Two pops answer the two pushes above; an early return between them would leave the matrix
    // stack unbalanced.
    graphics.PopMatrix();
    graphics.PopMatrix();
}
