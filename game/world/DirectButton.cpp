/*
 * Turns mouse messages into hover and press bits and shows them as a picture frame and a hand
 * cursor request. The mouse handlers change the bits through SetStateFlag, which calls UpdateFrame
 * on a real change, so frame and cursor follow from the bits alone. Hits are tested against the
 * shape first and the picture's pixels second. A press that begins on the enabled button arms it,
 * and the release fires the stored method and clears both bits.
 */
#include "game/world/DirectButton.h"

#include "engine/graphics/Image.h"
#include "engine/graphics/WindowMessages.h"
#include "game/shell/DSound.h"

#include <algorithm>

namespace {

constexpr int32_t kDisabledFrame = 3;
// The engine's masks count a pixel from the threshold up: from alpha 1, so
// only transparent pixels miss.
constexpr float kHitThreshold = 1.0f / 255.0f;

} // namespace

DirectButton::DirectButton(
    float x, float y, void* target, Qor2::iGuiMethod::Function function, const boost::shared_ptr<Qor2::Image>& image)
    : ActorSprite(x, y, false, image)
    , Qor2::iGuiMethod(target, function)
{
    m_Cursor.SetOwner(this);
    SetThreshold(kHitThreshold);
}

DirectButton::~DirectButton() = default;

// The shape test comes first and spares the pixel test for points outside it. The mask works in
// the picture's own coordinates, hence the conversion from screen to local.
bool DirectButton::IsInside(float x, float y) const
{
    if (!Qor2::Sprite::IsInside(x, y))
        return false;
    // The mask is derived and kept at the first test.
    auto* self = const_cast<DirectButton*>(this);
    return self->HitTest(ScreenToLocal(x, y)) != MISS;
}

void DirectButton::SetResourceImage(const boost::shared_ptr<Qor2::Image>& image)
{
    if (image == GetResourceImage())
        return;
    // The picture must be in place before the frame is chosen, because UpdateFrame limits the
    // frame to the current picture's frame count.
    ActorSprite::SetResourceImage(image);
    UpdateFrame();
}

void DirectButton::SetClickable(bool clickable)
{
    Qor2::iInputListener::SetClickable(clickable);
}

bool DirectButton::IsClickable() const
{
    return Qor2::iInputListener::IsClickable();
}

// Hovered and pressed each add 1, so hovered alone gives 0 + 1 = 1 and both give 2. Disabled
// overrides them with 3 and also withholds the cursor, though the hover bit may stay set
// underneath.
void DirectButton::UpdateFrame()
{
    const bool wantsCursor = !IsObsolete() && !HasState(StateDisabled) && HasState(StateHovered | StatePressed);
    m_Cursor.SetActive(wantsCursor);
    int32_t frame = kDisabledFrame;
    if (!HasState(StateDisabled))
        frame = (HasState(StateHovered) ? 1 : 0) + (HasState(StatePressed) ? 1 : 0);
    const boost::shared_ptr<Qor2::Image> image = GetResourceImage();
    // A picture with fewer frames shows its last one: disabled with two frames turns 3 into 1. The
    // lower limit keeps a count of 0 from giving -1.
    if (image && image->GetFrameCount() <= frame)
        frame = std::max(image->GetFrameCount() - 1, 0);
    B2Sprite::SetCurrentFrame(frame);
}

bool DirectButton::IsDisabledFrame(int32_t frame) const
{
    return frame >= kDisabledFrame;
}

void DirectButton::SetEnabled(bool enabled)
{
    SetStateFlag(StateDisabled, !enabled);
}

// Pass one bit at a time: HasState is true when any bit of a mask is set, so a combined mask could
// be taken as already on.
void DirectButton::SetStateFlag(int32_t flag, bool on)
{
    if (HasState(flag) == on)
        return;
    m_StateFlags = on ? (m_StateFlags | flag) : (m_StateFlags & ~flag);
    UpdateFrame();
}

bool DirectButton::OnMouseMove(const Qor2::MouseMessageData* data)
{
    if (!data)
        return false;
    const bool inside = IsInside(data->x, data->y);
    if (data->GetButtons() & Qor2::MouseMessageData::LeftButton) {
        // A drag presses only a button that was already hovered. One that starts outside has
        // cleared the hover bit in OnMouseDown, so sliding in with the button held does not arm
        // it.
        if (inside && HasState(StateHovered))
            SetStateFlag(StatePressed, true);
    } else if (inside) {
        if (!HasState(StateDisabled))
            PlayStateSound("over");
        SetStateFlag(StateHovered, true);
    } else {
        OnFocusLost();
    }
    return false;
}

bool DirectButton::OnMouseDown(const Qor2::MouseMessageData* data)
{
    if (!data)
        return false;
    const bool inside = IsInside(data->x, data->y);
    bool handled = false;
    if (inside) {
        if (HasState(StateDisabled)) {
            PlayStateSound("disabled");
        } else {
            PlayStateSound("click");
            SetStateFlag(StatePressed, true);
            handled = true;
        }
    }
    SetStateFlag(StateHovered, inside);
    return handled;
}

bool DirectButton::OnMouseUp(const Qor2::MouseMessageData* data)
{
    if (!data)
        return false;
    // The click may let go of the button.
    const Qor2::SmartPtr<Qor2::GameNode> keep(this);
    bool fired = false;
    if (!HasState(StateDisabled) && HasState(StatePressed)) {
        InvokeIfSet(static_cast<DirectButton*>(this));
        fired = true;
    }
    // After firing, both bits are cleared even with the mouse still over the button; hover comes
    // back with the next move.
    if (!fired && IsInside(data->x, data->y))
        SetStateFlag(StateHovered, true);
    else
        OnFocusLost();
    return fired;
}

void DirectButton::CancelInput()
{
    OnFocusLost();
}

void DirectButton::OnFocusLost()
{
    SetStateFlag(StateHovered, false);
    SetStateFlag(StatePressed, false);
    // SetStateFlag does nothing for bits that are already clear, so the cursor request is dropped
    // here in any case.
    m_Cursor.SetActive(false);
}

void DirectButton::PlayStateSound(const std::string& key)
{
    const auto name = m_SoundProperties.find(key);
    const auto section = m_SoundProperties.find("section");
    if (name != m_SoundProperties.end() && section != m_SoundProperties.end())
        PlayGameSound(name->second, section->second);
}
