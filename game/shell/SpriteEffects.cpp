/*
 * Gives nodes ready-made animations by appending modifiers: a rising, swaying heart, a squashing
 * pop, a pulse and a blinking highlight. Each function only builds its chain and returns; the
 * modifiers do the work later. Blocking modifiers make steps follow one another, while the others
 * run side by side. Where the node or sprite is to disappear, the last modifier of the chain
 * removes it.
 */
#include "engine/scene/ModifierAlpha.h"
#include "engine/scene/ModifierBlink.h"
#include "engine/scene/ModifierDelay.h"
#include "engine/scene/ModifierLocation.h"
#include "engine/scene/ModifierTransform.h"
#include "engine/scene/ModifierVisible.h"
#include "engine/scene/Sprite.h"
#include "game/shell/GameRandom.h"
#include "game/shell/InGameEffects.h"
#include "game/shell/ModifierChain.h"
#include "game/shell/ResourceLookup.h"

namespace {

// Two full turns.
constexpr float kHeartWaveAngle = 12.566371f;
// The alpha a blink highlight rises to (160 of 255).
constexpr float kHighlightAlpha = 0.627451f;
constexpr int32_t kHighlightBlinks = 8;

} // namespace

Qor2::Sprite* ShowBigHeart(Qor2::GameNode* parent, float x, float y)
{
    if (!parent)
        return nullptr;
    auto* heart = new Qor2::Sprite(x, y, FindImage("INGAME_BIG_HEART", "ingame"));
    heart->SetAnchorPointType(Qor2::ANCHOR_BOTTOM);
    // The heart starts at no size, matching the start of the first scale step, so it does not
    // flash at full size.
    heart->SetScale(0.0f);
    parent->AddChild(heart);

    // The draws in this order: sway, its side, the extra time, the sway's build-up.
    float amplitude = static_cast<float>(GameRandom::Below(15) + 15);
    if (GameRandom::Below(2) != 0)
        amplitude = -amplitude;
    const int32_t extra = GameRandom::Below(300);
    const int32_t waveTime = GameRandom::Below(500) + 1500;

    AppendModifier(*heart, new Qor2::ModifierScale(0.0f, 0.0f, 1.0f, 1.0f, 300), Qor2::MODIFIER_BLOCKING);
    // Rise and sway run together from the same start point. Each is limited to one axis, y here
    // and x for the sway; otherwise they would overwrite each other's coordinate.
    auto* rise = new Qor2::ModifierLocationLine(extra + 1200, x, y, x, y - 80.0f, Qor2::EASING_LINEAR);
    rise->SetApplyAxes(false, true);
    AppendModifier(*heart, rise);
    auto* sway = new Qor2::ModifierLocationWave(x, y, 0.0f, amplitude, 0.0f, kHeartWaveAngle, waveTime, 3000);
    sway->SetApplyAxes(true, false);
    AppendModifier(*heart, sway);
    // This delay and the fade of 500 add up to the rise time: with an extra of 100, 800 + 500 =
    // 1300. The heart thus vanishes as its climb ends, so change the three times together.
    AppendModifier(*heart, new Qor2::ModifierDelay(extra + 700), Qor2::MODIFIER_BLOCKING);
    AppendModifier(*heart, new Qor2::ModifierAlpha(1.0f, 0.0f, 500), Qor2::MODIFIER_REMOVE_CLIENT);
    return heart;
}

void AddPopEffect(Qor2::GameNode* node, bool removeAtEnd, bool startFromZero, bool shrinkAtEnd)
{
    if (!node)
        return;
    const float start = startFromZero ? 0.0f : 1.0f;
    // With shrinkAtEnd alone the node ends at scale 0 but stays in the scene; only removeAtEnd
    // takes it out.
    const float end = removeAtEnd || shrinkAtEnd ? 0.0f : 1.0f;
    const float steps[][2]
        = { { start, start }, { 1.2f, 0.8f }, { 0.8f, 1.2f }, { 1.1f, 0.9f }, { 0.9f, 1.1f }, { end, end } };
    const int32_t times[] = { 130, 90, 70, 70, 70 };
    // Six scales make five steps, each starting where the one before ended, so the size never
    // jumps. A wider shape is also flatter, as in 1.2 by 0.8, and the swings get smaller. The
    // whole pop takes 430.
    for (int32_t i = 0; i < 5; ++i) {
        uint32_t options = Qor2::MODIFIER_BLOCKING;
        if (i == 4 && removeAtEnd)
            options |= Qor2::MODIFIER_REMOVE_CLIENT;
        AppendModifier(*node,
            new Qor2::ModifierScale(steps[i][0], steps[i][1], steps[i + 1][0], steps[i + 1][1], times[i]), options);
    }
}

void AddPulseEffect(Qor2::GameNode* node)
{
    if (!node)
        return;
    // The targets swing past normal size and back, 0.8 by 1.25 and then 1.08 by 0.95, before the
    // last step settles at 1. Together they take 530.
    AppendModifier(
        *node, Qor2::ModifierScale::FromClient(Qor2::EASING_EASE_OUT, 0.8f, 1.25f, 200), Qor2::MODIFIER_BLOCKING);
    AppendModifier(
        *node, Qor2::ModifierScale::FromClient(Qor2::EASING_EASE_IN_OUT, 1.08f, 0.95f, 210), Qor2::MODIFIER_BLOCKING);
    AppendModifier(
        *node, Qor2::ModifierScale::FromClient(Qor2::EASING_EASE_IN_OUT, 1.0f, 1.0f, 120), Qor2::MODIFIER_BLOCKING);
}

void AddBlinkHighlight(Qor2::Sprite* button)
{
    if (!button)
        return;
    auto* highlight = new Qor2::Sprite(0.0f, 0.0f, button->GetResourceImage());
    highlight->SetBlendMode(Qor2::BLEND_MODE_ADDITIVE);
    // Sharing the button's picture and anchor makes the highlight at 0, 0 cover the button
    // exactly.
    highlight->SetAnchorPointValue(button->GetAnchor());
    highlight->SetVisible(false);
    // Read this before adding the highlight: afterwards a button without children would return the
    // highlight itself. Moving it behind the former first child keeps the existing children in
    // front.
    Qor2::GameNode* first = button->GetFirstChild();
    button->AddChild(highlight);
    if (first)
        Qor2::GameNode::MoveBehind(highlight, first);
    AppendModifier(*highlight, new Qor2::ModifierVisible(Qor2::VISIBLE_SHOW));
    AppendModifier(*highlight, new Qor2::ModifierBlink(50, 0.0f, kHighlightAlpha, 50, 100, 0, kHighlightBlinks),
        Qor2::MODIFIER_REMOVE_CLIENT);
}
