#pragma once
#include "engine/scene/InputListener.h"
#include "engine/graphics/MouseCursorCounter.h"
#include "engine/core/GuiMethod.h"
#include "engine/gui/HitMask.h"
#include "game/world/ActorSprite.h"

#include <cstdint>
#include <map>
#include <string>

// An actor sprite that handles the mouse itself, like a button, instead of
// through the level's highlight hover: it tests hits against its picture's
// pixels, shows the frame of its state (0 normal, 1 hovered or pressed, 2
// both, 3 disabled; limited to the picture's frames), asks for the hand
// cursor while hovered or pressed, and fires its click method when a press
// is released. Presses are not captured: a release outside still fires
// while the button stays pressed. Products are direct buttons.
class DirectButton : public ActorSprite, public Qor2::iInputListener, public Qor2::iGuiMethod, public Qor2::iHitMask {
public:
    enum : int32_t { StateHovered = 1, StatePressed = 2, StateDisabled = 4 };
    static constexpr int32_t kCursorId = 2;

    DirectButton(float x, float y, void* target, Qor2::iGuiMethod::Function function,
        const boost::shared_ptr<Qor2::Image>& image);
    ~DirectButton() override;

    // Inside the shape and not over a transparent pixel.
    bool IsInside(float x, float y) const override;
    // A different picture shows the frame of the current state.
    void SetResourceImage(const boost::shared_ptr<Qor2::Image>& image) override;
    // Input on or off; off drops hover, press and the hand cursor.
    void SetClickable(bool clickable) override;
    bool IsClickable() const override;
    // It takes its own input: the level's hover passes it by.
    HLObject* HoverCandidate(float, float, HLObject* found) override { return found; }

    virtual void UpdateFrame();
    virtual bool IsDisabledFrame(int32_t frame) const;
    virtual void SetEnabled(bool enabled);
    // Updates the frame only when the bit really changes.
    virtual void SetStateFlag(int32_t flag, bool on);

    bool OnMouseMove(const Qor2::MouseMessageData* data) override;
    bool OnMouseDown(const Qor2::MouseMessageData* data) override;
    bool OnMouseUp(const Qor2::MouseMessageData* data) override;
    void CancelInput() override;
    // Neither hovered nor pressed, no hand cursor.
    void OnFocusLost();

    boost::shared_ptr<Qor2::Image> GetMaskImage() override { return GetResourceImage(); }

    // The sound of the key ("over", "click", "disabled") from the section
    // under "section", when both are known.
    void PlayStateSound(const std::string& key);

    int32_t GetStateFlags() const { return m_StateFlags; }
    bool HasState(int32_t flag) const { return (m_StateFlags & flag) != 0; }
    const Qor2::MouseCursorCounter& GetCursorRequest() const { return m_Cursor; }
    std::map<std::string, std::string>& GetSoundProperties() { return m_SoundProperties; }

private:
    Qor2::MouseCursorCounter m_Cursor { kCursorId };
    int32_t m_StateFlags = 0;
    std::map<std::string, std::string> m_SoundProperties;
};
