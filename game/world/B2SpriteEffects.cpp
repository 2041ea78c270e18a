/*
 * Turns one-call requests for sounds, blinks, pops, scaling and movement into calls to shared
 * helpers or into engine modifiers. The short forms fill in defaults and end in one full form.
 * Scaling and SetLocation act at once when given no time, and otherwise add a modifier that does
 * the work over the following updates. The two Add...Animation methods append blocking modifiers
 * instead, so their steps run one after another.
 */
#include "game/world/B2Sprite.h"

#include "engine/core/Application.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/ModifierBlink.h"
#include "engine/scene/ModifierLocation.h"
#include "engine/scene/ModifierSound.h"
#include "engine/scene/ModifierTransform.h"
#include "game/shell/DSound.h"
#include "game/shell/InGameEffects.h"
#include "game/shell/ModifierChain.h"
#include "game/world/B2Task.h"
#include "game/world/LoopingSounds.h"

namespace {

constexpr const char* kSoundSection = "sound";

// Blink timings of the short script forms.
constexpr int32_t kBlinkFadeOutMs = 100;
constexpr int32_t kBlinkFadeBackMs = 50;
constexpr int32_t kBlinkHoldLowMs = 0;
constexpr int32_t kBlinkHoldHighMs = 100;

// Lets PlaySound drop an unknown sound quietly; without a resource manager every sound is unknown.
bool HasSound(const std::string& name, const std::string& section)
{
    const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager();
    return resources && resources->HasResource(name, section);
}

// Blocking, and removing the sprite at its end when asked.
uint32_t ChainOptions(bool removeWhenDone)
{
    return Qor2::MODIFIER_BLOCKING | (removeWhenDone ? Qor2::MODIFIER_REMOVE_CLIENT : 0u);
}

} // namespace

void B2Sprite::PlaySound(const std::string& name, const std::string& section, bool loop)
{
    // Loops are handled before the cut-scene test, so starts are still counted during a skip and
    // later stops find their match.
    if (loop) {
        LoopingSounds::Start(name, section);
        return;
    }
    if (IsCutSceneSkipped() || name.empty() || section.empty() || !HasSound(name, section))
        return;
    PlayGameSound(name, section);
}

void B2Sprite::PlaySound(const std::string& name, bool loop)
{
    PlaySound(name, kSoundSection, loop);
}

void B2Sprite::PlaySound(const std::string& name, const std::string& section)
{
    PlaySound(name, section, false);
}

void B2Sprite::StopSound(const std::string& name)
{
    LoopingSounds::Stop(name);
}

void B2Sprite::Blink(float alpha1, float alpha2, int32_t fadeOutMs, int32_t fadeBackMs, int32_t holdLowMs,
    int32_t holdHighMs, int32_t cycles)
{
    if (IsCutSceneSkipped())
        return;
    AddModifier(new Qor2::ModifierBlink(fadeOutMs, alpha1, alpha2, fadeBackMs, holdLowMs, holdHighMs, cycles), true);
}

void B2Sprite::Blink(int32_t cycles)
{
    Blink(1.0f, 0.0f, cycles);
}

void B2Sprite::Blink(float alpha1, float alpha2, int32_t cycles)
{
    // One cycle takes 100 + 0 + 50 + 100 = 250 ms, so the default three take 750 ms.
    Blink(alpha1, alpha2, kBlinkFadeOutMs, kBlinkFadeBackMs, kBlinkHoldLowMs, kBlinkHoldHighMs, cycles);
}

void B2Sprite::Pop()
{
    AddPopEffect(this, false, false, false);
}

void B2Sprite::PopIn()
{
    // A hidden sprite must be shown first, or the pop would run unseen.
    SetVisible(true);
    AddPopEffect(this, false, true, false);
}

void B2Sprite::PopOut()
{
    AddPopEffect(this, false, false, true);
}

void B2Sprite::ChangeScaleX(float target, int32_t ms)
{
    // Under 1 ms there is nothing to animate. Otherwise the current y scale is passed as both
    // start and target, so only x changes.
    if (ms < 1)
        SetScaleX(target);
    else
        AddModifier(new Qor2::ModifierScale(GetScaleX(), GetScaleY(), target, GetScaleY(), ms), true);
}

void B2Sprite::ChangeScaleY(float target, int32_t ms)
{
    if (ms < 1)
        SetScaleY(target);
    else
        AddModifier(new Qor2::ModifierScale(GetScaleX(), GetScaleY(), GetScaleX(), target, ms), true);
}

void B2Sprite::SetLocation(float dx, float dy, int32_t ms)
{
    // Both branches move by an offset: from x 50, a dx of 10 ends at 60, whether at once or over
    // ms.
    if (ms <= 0)
        SetPosition(GetX() + dx, GetY() + dy);
    else
        AddModifier(new Qor2::ModifierLocationLine(ms, dx, dy, true, Qor2::EASING_LINEAR), true);
}

void B2Sprite::AddLocationAnimation(float x, float y, int32_t ms, bool removeWhenDone, int32_t easing)
{
    // Here x and y are the destination itself, unlike the offsets of SetLocation. With
    // removeWhenDone the sprite goes when this step ends, so it belongs last in a chain.
    AppendModifier(*this, new Qor2::ModifierLocationLine(ms, x, y, false, easing), ChainOptions(removeWhenDone));
}

void B2Sprite::AddSoundAnimation(const std::string& name, bool removeWhenDone)
{
    AppendModifier(*this, new Qor2::ModifierSound(name, kSoundSection, true), ChainOptions(removeWhenDone));
}
