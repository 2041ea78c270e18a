#pragma once
#include "engine/scene/InputListener.h"
#include "engine/graphics/MouseCursorCounter.h"
#include "engine/core/GuiMethod.h"
#include "engine/scene/Sprite.h"
#include "game/scriptkit/CheckedRef.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

// A highlight: the glow that shows what the player can click, an additive
// copy of a sprite's picture laid over it. It is invisible until the mouse
// hovers it, blinks with the level while selected, and is the sprite's
// click area: the level finds it under the mouse with a pixel test against
// its mask picture and clicks it through its click method. It takes no
// input itself; the listener part only drops the hand cursor.
class HLObject : public Qor2::Sprite,
                 public Qor2::iGuiMethod,
                 public Qor2::iInputListener,
                 public virtual ScriptTracked {
public:
    HLObject();
    HLObject(float x, float y, const boost::shared_ptr<Qor2::Image>& image);
    ~HLObject() override;

    // Inside the shape, and over a mask pixel whose alpha is above the
    // threshold (a negative threshold takes the whole rectangle). Never
    // while inactive; a point outside the mask's frame is a miss.
    bool IsInside(float x, float y) const override;
    // While selected the alpha follows the running level's blink.
    void Update(int32_t elapsedMs) override;
    // The new picture is the mask too.
    void SetResourceImage(const boost::shared_ptr<Qor2::Image>& image) override;
    void CancelInput() override;

    // Withdraws the hand cursor.
    void OnFocusLost();
    // Fades in to 175/255 (with the hand cursor) or out to 0 over 300 ms.
    void SetHighlighted(bool on);
    // Drops every effect; switching off fades out over 300 ms.
    void SetSelected(bool on);
    // No effects, alpha 0.
    void Clear();
    using Qor2::Sprite::SetImage;
    // Shown picture and mask; without a section, the current restaurant's.
    void SetImage(const std::string& name, const std::string& section);
    void SetImage(const std::string& name);
    // Only the clickable area changes: the mask, from the current
    // restaurant's section.
    void SetHLImage(const std::string& name);

    bool IsActive() const { return m_Active; }
    void SetActive(bool active) { m_Active = active; }
    bool IsHighlighted() const { return m_Highlighted; }
    bool IsSelected() const { return m_Selected; }
    int32_t GetAlphaHitmaskThreshold() const { return m_AlphaThreshold; }
    void SetAlphaHitmaskThreshold(int32_t threshold) { m_AlphaThreshold = threshold; }
    const boost::shared_ptr<Qor2::Image>& GetMaskImage() const { return m_MaskImage; }
    const Qor2::MouseCursorCounter& GetCursorRequest() const { return m_Cursor; }

    // The hand cursor's id, and the alpha of a hovered highlight.
    static constexpr int32_t kCursorId = 1;
    static constexpr float kHighlightAlpha = 175.0f / 255.0f;
    static constexpr int32_t kFadeMs = 300;

private:
    void SetUp();
    // The mask pixel under a local point: hit, miss, or no test possible.
    bool IsMaskHit(float localX, float localY) const;

    bool m_Active = true;
    bool m_Highlighted = false;
    bool m_Selected = false;
    int32_t m_AlphaThreshold = 5;
    boost::shared_ptr<Qor2::Image> m_MaskImage;
    Qor2::MouseCursorCounter m_Cursor { kCursorId };
};
