#pragma once
#include "engine/core/QorVector.h"
#include "engine/scene/InputListener.h"
#include "engine/graphics/KeyStroke.h"
#include "engine/graphics/MouseCursorCounter.h"
#include "engine/core/GuiMethod.h"
#include "engine/gui/HitMask.h"
#include "engine/scene/Sprite.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <string>

struct lua_State;

namespace Qor2 {

// The clickable sprite: one frame per state (normal, over, pressed,
// disabled), the hand cursor while the pointer is over it, sounds on hover
// and press, fire keys, and a click handler run when a press and a release
// both land inside it while it is enabled.
class Button : public Sprite, public iInputListener, public iGuiMethod, public iHitMask {
public:
    enum : int32_t { StateOver = 1, StatePressed = 2, StateDisabled = 4 };
    // The hand cursor of the game window.
    static constexpr int32_t kCursorId = 2;

    // The sprite's keys, the hit-mask keys, then the button's own. The object
    // factory's type "Button".
    explicit Button(const boost::shared_ptr<PropertyNode>& node);
    Button(float x, float y, void* target, iGuiMethod::Function function, const boost::shared_ptr<Image>& image);
    Button(const Button&) = delete;
    Button& operator=(const Button&) = delete;
    ~Button() override;

    // The shape, then the hit mask: only a mask's miss refuses a point.
    bool IsInside(float x, float y) const override;
    // A different picture shows the frame of the current state.
    void SetResourceImage(const boost::shared_ptr<Image>& image) override;
    // The sprite's animation table; its "enabled" adds a step that turns the
    // table's "client" (this button without one) on or off.
    Modifier* Animate(const boost::shared_ptr<LuaState>& state, int32_t durationMs) override;

    // Keeps the shown frame and the hand cursor in step with the state.
    virtual void UpdateState();
    virtual bool HasEnoughFrames(int32_t count) const;
    virtual void SetEnabled(bool enabled);
    // Calls UpdateState only when the bit really changes.
    virtual void SetStateFlag(int32_t bit, bool on);

    bool OnKeyDown(const KeyboardMessageData* data) override;
    bool OnKeyUp(const KeyboardMessageData* data) override;
    bool OnChar(const KeyboardMessageData* data) override;
    bool OnMouseMove(const MouseMessageData* data) override;
    bool OnMouseDown(const MouseMessageData* data) override;
    bool OnMouseUp(const MouseMessageData* data) override;
    void CancelInput() override;

    boost::shared_ptr<Image> GetMaskImage() override { return GetResourceImage(); }

    // Reads "enabled", the sound keys and "firekey", each when present.
    void ReadProperties(const PropertyNode& node);

    // "firekey": characters separated by ","; spaces are dropped, so a space,
    // a comma or a control character is written "#" and hexadecimal digits.
    void SetFireKeys(const std::string& text);
    void AddFireKey(int32_t character);
    // The first fire key matching the stroke, or null.
    const KeyStroke* FindFireKey(const KeyStroke& stroke) const;
    const QorVector<KeyStroke>& GetFireKeys() const { return m_FireKeys; }

    // An empty name drops the key. Keys "click", "over", "disabled" (and a
    // switch's "on", "off"); their section is stored under "section".
    void SetSound(const std::string& key, const std::string& name);
    // Without a section no sound plays.
    void SetSoundSection(const std::string& section);
    // The sound's name when both it and the section are known, else empty.
    std::string GetSoundName(const std::string& key) const;
    // Plays the sound of the key from the section, once, unchanged.
    virtual void PlaySound(const std::string& key);

    int32_t GetState() const { return m_State; }
    bool HasState(int32_t bit) const { return (m_State & bit) != 0; }
    bool IsEnabled() const { return !HasState(StateDisabled); }
    const MouseCursorCounter& GetCursorRequest() const { return m_CursorRequest; }

    // The frame of the state before it is limited to the picture.
    static int32_t FrameForState(int32_t state);

    class _Factory : public Factory {
    public:
        BaseObject* Create(boost::shared_ptr<PropertyNode> node) override;
    };

    static constexpr const char* kScriptClassName = "kora.Button";
    static int ScriptEnabled(lua_State* raw);
    static int ScriptSetEnabled(lua_State* raw);

protected:
    // A frame index limited to the last frame of the picture, when there is
    // one.
    int32_t LimitFrame(int32_t frame) const;
    // The hand-cursor half of UpdateState.
    void UpdateCursorRequest();
    // The click handler with this button as the sender.
    void Click();

private:
    void SetUp();
    void SetUpScriptClass();

    MouseCursorCounter m_CursorRequest;
    int32_t m_State = 0;
    std::map<std::string, std::string> m_Sounds;
    QorVector<KeyStroke> m_FireKeys;
    // The text of the fire key whose typed character has clicked: its key-up
    // belongs to the same stroke and must not click a second time.
    std::string m_ClickedStrokeText;
    bool m_HasClickedStroke = false;
};

} // namespace Qor2
