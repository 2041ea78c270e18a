/*
 * Spawns short-lived sparkle sprites under a scene node: a scattered burst, a ring, or a single
 * one on an opaque pixel of a sprite. The public functions choose the positions with GameRandom,
 * and the helpers append modifiers that fade, move and animate the sprite. The frame pass at the
 * end of each chain also removes the sprite, so nothing here keeps track of it. Adding, dropping
 * or reordering random draws changes what seeded runs produce.
 */
#include "engine/graphics/ImageData.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/scene/ModifierAlpha.h"
#include "engine/scene/ModifierDelay.h"
#include "engine/scene/ModifierFrame.h"
#include "engine/scene/ModifierLocation.h"
#include "engine/scene/ModifierLocationLineDecay.h"
#include "engine/scene/ModifierVisible.h"
#include "engine/scene/Sprite.h"
#include "game/shell/GameRandom.h"
#include "game/shell/InGameEffects.h"
#include "game/shell/ModifierChain.h"
#include "game/shell/ResourceLookup.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kBurstSparkles = 40;
constexpr int32_t kBurstSpacing = 20;
constexpr int32_t kRingSparkles = 20;
constexpr float kTwoPi = 6.2831853f;
constexpr uint32_t kOpaque = 0xFF000000u;

Qor2::Sprite* AddSparkle(Qor2::GameNode& parent, float x, float y, Qor2::eBlendMode blend)
{
    auto* sparkle = new Qor2::Sprite(x, y, FindImage("SPARKLE_MEDIUM", "default"));
    sparkle->SetBlendMode(blend);
    sparkle->SetAnchorPointType(Qor2::ANCHOR_CENTER);
    parent.AddChild(sparkle);
    return sparkle;
}

// One pass over the sparkle's frames, forwards or backwards, that removes it.
void PlayFramesOnce(Qor2::Sprite& sparkle, int32_t frameTime, int32_t direction)
{
    AppendModifier(sparkle, new Qor2::ModifierFrame(frameTime, 1, direction, false), Qor2::MODIFIER_REMOVE_CLIENT);
}

void SpawnBurstSparkle(
    Qor2::GameNode& parent, float x0, float y0, float x1, float y1, Qor2::Modifier* awaited, int32_t wait)
{
    Qor2::Sprite* sparkle = AddSparkle(parent, x0, y0, Qor2::BLEND_MODE_ADDITIVE);
    const int32_t direction = GameRandom::Below(2);
    // The blocking modifiers hold back those appended after them, so the hidden sparkle waits
    // first for the awaited modifier and then for its own delay before it shows and starts to
    // fade. Without an awaited modifier the wait is ignored and the whole burst starts at once.
    if (awaited) {
        sparkle->SetVisible(false);
        AppendModifier(*sparkle, new Qor2::ModifierDelay(awaited), Qor2::MODIFIER_BLOCKING);
        // Only the first sparkle of a burst has a wait of 0 and needs no delay; the last, number
        // 39, waits 780.
        if (wait >= 1)
            AppendModifier(*sparkle, new Qor2::ModifierDelay(wait), Qor2::MODIFIER_BLOCKING);
        AppendModifier(*sparkle, new Qor2::ModifierVisible(Qor2::VISIBLE_SHOW));
    }
    // Fade and movement do not block, so they run alongside the frame pass. That pass decides when
    // the sprite goes: at 60 a frame, it takes 14 frames to last the full 840.
    AppendModifier(*sparkle, new Qor2::ModifierAlpha(1.0f, 0.0f, 840));
    AppendModifier(*sparkle, new Qor2::ModifierLocationLine(840, x1, y1, false, Qor2::EASING_LINEAR));
    PlayFramesOnce(*sparkle, 60, direction);
}

void SpawnRingSparkle(Qor2::GameNode& parent, float x0, float y0, float x1, float y1)
{
    Qor2::Sprite* sparkle = AddSparkle(parent, x0, y0, Qor2::BLEND_MODE_ADDITIVE);
    const int32_t direction = GameRandom::Below(2);
    // The same balance as in the burst: 14 frames at 50 each match the fade of 700.
    AppendModifier(*sparkle, new Qor2::ModifierAlpha(1.0f, 0.0f, 700));
    AppendModifier(*sparkle, new Qor2::ModifierLocationLineDecay(x0, y0, x1, y1));
    PlayFramesOnce(*sparkle, 50, direction);
}

void SpawnCloudSparkle(Qor2::GameNode& parent, float x, float y)
{
    Qor2::Sprite* sparkle = AddSparkle(parent, x, y, Qor2::BLEND_MODE_BLEND);
    sparkle->SetColorRGB(Qor2::Color(1.0f, 1.0f, 1.0f, 1.0f));
    PlayFramesOnce(*sparkle, 100, GameRandom::Below(2));
}

} // namespace

void CreateSparkleBurst(Qor2::GameNode* parent, float x, float y, Qor2::Modifier* awaited)
{
    if (!parent)
        return;
    for (int32_t k = 0; k < kBurstSparkles; ++k) {
        const float radius = static_cast<float>(GameRandom::Below(35) + 10);
        // The angle is in radians and may cover many turns, which scatters the sparkles instead of
        // lining them up: k = 10 with a draw of 100 gives 25, almost four turns. For k = 0 it is 0
        // whatever is drawn.
        const float angle
            = static_cast<float>(k) / static_cast<float>(kBurstSparkles) * static_cast<float>(GameRandom::Below(200));
        // One more draw, unused: seeded runs depend on the whole sequence.
        GameRandom::Unit();
        SpawnBurstSparkle(
            *parent, x, y, x + std::cos(angle) * radius, y + std::sin(angle) * radius, awaited, k * kBurstSpacing);
    }
}

void CreateSparkleRing(Qor2::GameNode* parent, float x, float y, float radius)
{
    if (!parent)
        return;
    for (int32_t i = 0; i < kRingSparkles; ++i) {
        // Neighbours are 18 degrees apart and only the reach varies: a radius of 50 gives 50 or,
        // from 33.3, 33.
        const float angle = static_cast<float>(i) / static_cast<float>(kRingSparkles) * kTwoPi;
        // The whole radius or two thirds of it, in whole pixels.
        const float reach = std::trunc(radius / (1.0f + 0.5f * static_cast<float>(GameRandom::Below(2))));
        SpawnRingSparkle(*parent, x, y, x + std::cos(angle) * reach, y + std::sin(angle) * reach);
    }
}

void CreateSparkleCloud(Qor2::Sprite* node)
{
    const boost::shared_ptr<Qor2::ImageFrame> frame = node ? node->GetImage() : nullptr;
    const boost::shared_ptr<Qor2::ImageData> data = frame ? frame->GetData() : nullptr;
    // A null node, frame or data ends here too. Once the lock succeeds, the code must run on to
    // Unlock, so no return belongs in between.
    if (!data || !data->Lock(true))
        return;
    // Inside both the sprite and its picture: a scaled or resized sprite is
    // larger than the pixels there are to read.
    const int32_t width = std::min(static_cast<int32_t>(node->GetWidth()), frame->GetWidth());
    const int32_t height = std::min(static_cast<int32_t>(node->GetHeight()), frame->GetHeight());
    // The lower bound of 1 keeps the range from being empty. If the picture itself has no width or
    // height, the bounds test below rejects the point before a pixel is read.
    const int32_t x = GameRandom::Below(std::max(width, 1));
    const int32_t y = GameRandom::Below(std::max(height, 1));
    // The whole pixel is compared, so it passes only with a top byte of 0xFF; 0xFEFFFFFF already
    // fails.
    const bool opaque = x < frame->GetWidth() && y < frame->GetHeight() && *frame->GetPixelAddress(x, y) >= kOpaque;
    data->Unlock();
    // Children are placed relative to the node's anchor, not its corner: column 30 with the anchor
    // at 50 becomes -20.
    if (opaque)
        SpawnCloudSparkle(
            *node, static_cast<float>(x) - node->GetAnchorX(), static_cast<float>(y) - node->GetAnchorY());
}
