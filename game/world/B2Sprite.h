#pragma once
#include "engine/core/RefCount.h"
#include "engine/scene/Sprite.h"
#include "game/scriptkit/CheckedRef.h"
#include "game/scriptkit/ScriptHost.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

class HLObject;

namespace Qor2 {
class Button;
class Image;
} // namespace Qor2

// The game's drawable: every object, person, product and icon of the
// restaurant is one. Named frame animations come from the sprite's resource
// section, left-facing ones as the right-facing pictures mirrored; a small
// picture may float above it (the overhead: moods, hint arrows); a highlight
// overlay makes it clickable; a shadow is drawn beneath it; on the level's
// world layer it keeps its siblings sorted by y, so what stands lower is
// drawn in front. Sounds and one-call effects are here too.
class B2Sprite : public Qor2::Sprite, public virtual ScriptTracked {
public:
    B2Sprite();
    B2Sprite(float x, float y, bool flipHorizontal, const boost::shared_ptr<Qor2::Image>& image);
    ~B2Sprite() override;

    // Keeps the siblings of a world-layer sprite ordered by y.
    void SetY(float y) override;
    // Advances the animation.
    void Update(int32_t elapsedMs) override;
    // Frame and picture changes reach the highlight too.
    void SetCurrentFrame(int32_t index) override;
    void SetResourceImage(const boost::shared_ptr<Qor2::Image>& image) override;
    // The shadow first, then the sprite.
    void Render(Qor2::Graphics& graphics) override;
    // Each also reaches the highlight, so the overlay always matches.
    void SetColorRGB(const Qor2::Color& color) override;
    // The sprite takes red, green and blue; its highlight all four.
    void SetColor(float alpha, float red, float green, float blue);
    using Qor2::GraphicsSettings::SetColor;
    void SetFlipHorizontal(bool on) override;
    void SetFlipVertical(bool on) override;
    void SetAnchorPointType(Qor2::eAnchorPoint kind) override;
    void SetAnchorPointValue(const Qor2::AnchorPoint& anchor) override;
    void SetAnchorPoint(float x, float y) override;

    // An overhead moved under the running level's screen layer, drawn above
    // every object and person.
    virtual void CreateScreenOverhead(const boost::shared_ptr<Qor2::Image>& image);
    virtual void CreateScreenOverhead(const std::string& name, const std::string& section);
    // From section "ingame"; an empty name removes the overhead.
    virtual void CreateScreenOverhead(const std::string& name);
    // Replaces the overhead by one of the picture that pops in; no picture
    // removes it.
    virtual void CreateOverhead(const boost::shared_ptr<Qor2::Image>& image);
    virtual void CreateOverhead(const std::string& name, const std::string& section);
    // From section "ingame"; an empty name removes the overhead.
    virtual void CreateOverhead(const std::string& name);
    virtual void RemoveOverhead();
    // Pops the overhead out (at once while a cut-scene is skipped).
    virtual void ClearOverhead();
    // A new highlight over the sprite's own picture.
    virtual void CreateHighlight();
    virtual void RemoveHighlight();
    // Offers the click to the script hooks of the sprite's kind; unhandled,
    // the sprite's own OnClick answers.
    virtual bool Click();
    // A click on anything cancels a pending entertainer placement.
    virtual bool OnClick();
    // The picture name the state makes of an animation name; unchanged here.
    virtual std::string CalcImageName(const std::string& name);
    // The longest form of the name the sprite's section holds, dropping "_"
    // parts from the end; the name itself when none is found.
    virtual std::string FindImageName(const std::string& name);
    // For a direct button its input; otherwise the highlight's active flag.
    virtual void SetClickable(bool clickable);
    virtual bool IsClickable() const;

    // The sprite's animation table read from a script stays callable beside
    // the named animations below.
    using Qor2::Sprite::Animate;
    // An empty name does nothing. A frame rate of 0 or less takes the
    // default rate. Asking for the running animation with the same loops
    // leaves it undisturbed. Loops below 0 animate for ever.
    void Animate(const std::string& name, int32_t loops, bool returnToDefault = false, int32_t framesPerSecond = -1,
        bool holdLastFrame = false);
    // The anchor stays this far above the picture's bottom edge whatever
    // picture an animation shows; -1 stops that.
    void SetAnchorBotY(float value);
    // Sets x, then y, and stands before the first sibling lower on the
    // screen (whatever the parent).
    void Reposition(float x, float y);
    void Reposition();
    // The highlight's click method.
    void HighlightClicked();
    void SetSelected(bool selected);

    // Sounds, shared by every sprite. A one-shot sound is dropped while a
    // cut-scene is skipped; a looping sound is counted per name and plays
    // once for all its users, until as many stops came as starts.
    void PlaySound(const std::string& name, const std::string& section, bool loop);
    void PlaySound(const std::string& name, bool loop = false);
    void PlaySound(const std::string& name, const std::string& section);
    void PlaySound(const std::string& name, const char* section) { PlaySound(name, std::string(section)); }
    void StopSound(const std::string& name);

    // Effects. Blink: per cycle the alpha fades from alpha1 to alpha2, holds,
    // fades back and holds; alpha1 remains (nothing while a cut-scene is
    // skipped).
    void Blink(float alpha1, float alpha2, int32_t fadeOutMs, int32_t fadeBackMs, int32_t holdLowMs, int32_t holdHighMs,
        int32_t cycles);
    void Blink(int32_t cycles = kDefaultBlinkCycles);
    void Blink(float alpha1, float alpha2, int32_t cycles);
    void Pop();
    void PopIn();
    void PopOut();
    void ChangeScaleX(float target, int32_t ms);
    void ChangeScaleY(float target, int32_t ms);
    // By (dx, dy), at once or in a straight line over ms.
    void SetLocation(float dx, float dy, int32_t ms);
    // To (x, y) with an easing style by number; blocking, so these chain.
    void AddLocationAnimation(float x, float y, int32_t ms, bool removeWhenDone, int32_t easing);
    // A sound of section "sound" when the chain reaches it; blocking.
    void AddSoundAnimation(const std::string& name, bool removeWhenDone);

    // Scripted buttons "BUTTON_" + name under the level's input node:
    // "new", "delete", "enable", "disable", "show", "hide", "highlight",
    // "pop", "popin", "popout"; other actions do nothing. dx, dy place a new
    // button from the sprite's screen position.
    void ButtonAction(const std::string& action, const std::string& name, float dx, float dy);
    void ButtonAction(const std::string& action, const std::string& name);

    const std::string& GetAnimation() const { return m_Animation; }
    const std::string& GetImageName() const { return m_ImageName; }
    int32_t GetLoopsLeft() const { return m_LoopsLeft; }
    void SetLoopsLeft(int32_t loops) { m_LoopsLeft = loops; }
    int32_t GetFrameTime() const { return m_FrameTime; }
    const std::string& GetDefaultAnimation() const { return m_DefaultAnimation; }
    void SetDefaultAnimation(const std::string& name) { m_DefaultAnimation = name; }
    const std::string& GetDefaultSection() const { return m_DefaultSection; }
    void SetDefaultSection(const std::string& section) { m_DefaultSection = section; }
    int32_t GetDefaultFrameRate() const { return m_DefaultFrameRate; }
    // At least 1.
    void SetDefaultFrameRate(int32_t framesPerSecond);
    float GetOverheadX() const { return m_OverheadX; }
    void SetOverheadX(float x) { m_OverheadX = x; }
    float GetOverheadY() const { return m_OverheadY; }
    void SetOverheadY(float y) { m_OverheadY = y; }
    int32_t GetOverheadFrameTime() const { return m_OverheadFrameTime; }
    // At least 1.
    void SetOverheadFrameTime(int32_t ms);
    float GetBalloonX() const { return m_BalloonX; }
    void SetBalloonX(float x) { m_BalloonX = x; }
    float GetBalloonY() const { return m_BalloonY; }
    void SetBalloonY(float y) { m_BalloonY = y; }
    const std::string& GetShadow() const { return m_Shadow; }
    // The picture is looked up here, once per name, not on every frame.
    void SetShadow(const std::string& name);
    bool IsShadow() const { return m_ShadowVisible; }
    void SetShadowVisible(bool visible) { m_ShadowVisible = visible; }
    float GetShadowX() const { return m_ShadowX; }
    void SetShadowX(float x) { m_ShadowX = x; }
    float GetShadowY() const { return m_ShadowY; }
    void SetShadowY(float y) { m_ShadowY = y; }
    float GetAnchorBotY() const { return m_AnchorBotY; }
    HLObject* GetHighlight() const { return m_Highlight.Get(); }
    // The highlight when the point hits it; an inactive highlight is never hit.
    HLObject* HitHighlight(float x, float y) const;
    // What the mouse finds under the point once this sprite of the level's
    // world layer has been looked at, found being what the sprites under it
    // offered: by default its highlight when hit, else found.
    virtual HLObject* HoverCandidate(float x, float y, HLObject* found);
    B2Sprite* GetOverhead() const { return m_Overhead.Get(); }
    bool IsSelected() const { return m_Selected; }

    // The tag that makes an overhead go with the next highlight click.
    static constexpr int32_t kHintArrowTag = 12345;
    static constexpr int32_t kDefaultBlinkCycles = 3;

private:
    void StepFrames();
    void EndAnimation();
    void KeepAnchorAboveBottom();
    void SortAmongSiblings(float oldY, float newY);
    void RenderShadow(Qor2::Graphics& graphics);
    Qor2::Button* FindScriptedButton(const std::string& key) const;
    void AddScriptedButton(const std::string& key, float x, float y);

    int32_t m_FrameElapsed = 0;
    int32_t m_FrameTime = 40;
    int32_t m_LoopsLeft = 0;
    bool m_ReturnToDefault = true;
    bool m_HoldLastFrame = false;
    bool m_Selected = false;
    float m_AnchorBotY = kAnchorNotSet;
    float m_OverheadY = 8.0f;
    float m_OverheadX = 0.0f;
    int32_t m_OverheadFrameTime = 150;
    float m_BalloonX = 0.0f;
    float m_BalloonY = 0.0f;
    std::string m_Shadow;
    boost::shared_ptr<Qor2::Image> m_ShadowImage;
    bool m_ShadowVisible = true;
    float m_ShadowX = 0.0f;
    float m_ShadowY = 0.0f;
    std::string m_Animation;
    std::string m_ImageName;
    std::string m_DefaultSection;
    std::string m_DefaultAnimation;
    int32_t m_DefaultFrameRate = 1;
    Qor2::SmartPtr<HLObject> m_Highlight;
    Qor2::SmartPtr<B2Sprite> m_Overhead;

    static constexpr float kAnchorNotSet = -1.0f;
};
