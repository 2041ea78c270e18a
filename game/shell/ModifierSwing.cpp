/*
 * Runs a small state machine that alternates between a tilted pose and the rest position, with a
 * pause after each. Every pose or rest step stores the state to follow and switches to waiting;
 * Wait counts the pause down and then enters the stored state. It never sets the finished bit, so
 * the cycle goes on.
 */
#include "game/shell/ModifierSwing.h"

#include "engine/graphics/GraphicsSettings.h"
#include "engine/scene/GameNode.h"
#include "game/shell/GameConstants.h"
#include "game/shell/GameRandom.h"

#include <algorithm>
#include <cstdint>

namespace {

// Rest coordinates below this are not known yet.
constexpr float kUnknownRest = -9000.0f;

} // namespace

ModifierSwing::ModifierSwing() = default;

void ModifierSwing::Update(int32_t elapsedMs)
{
    Qor2::GameNode* client = GetClient();
    if (!client)
        return;
    // The initial -10000 lies below the limit, so x is read at the first update; the client should
    // stand in its place by then.
    if (m_RestX < kUnknownRest)
        m_RestX = client->GetX();
    auto* settings = dynamic_cast<Qor2::GraphicsSettings*>(client);
    switch (m_State) {
    case STATE_SWING:
        Pose();
        m_NextState = STATE_REST;
        m_State = STATE_WAIT;
        break;
    case STATE_WAIT:
        Wait(elapsedMs);
        break;
    default:
        if (settings)
            settings->SetRotation(0.0f);
        client->SetX(m_RestX);
        m_NextState = STATE_SWING;
        m_State = STATE_WAIT;
        break;
    }
}

void ModifierSwing::Pose()
{
    // Poses 0 and 1 lean to the positive side, 2 and 3 to the negative; the odd ones are large.
    const int32_t pose = GameRandom::Below(4);
    const bool large = pose == 1 || pose == 3;
    const float side = pose < 2 ? 1.0f : -1.0f;
    const float rotation = GetConstantFloat(large ? "SWING_LARGE_ROTATION" : "SWING_SMALL_ROTATION");
    const float shift = GetConstantFloat(large ? "SWING_LARGE_DISPLACEMENT" : "SWING_SMALL_DISPLACEMENT");
    if (auto* settings = dynamic_cast<Qor2::GraphicsSettings*>(GetClient()))
        settings->SetRotation(side * rotation);
    // Measured from rest, not from the present x, so shifts never add up.
    GetClient()->SetX(m_RestX + side * shift);
}

void ModifierSwing::Wait(int32_t elapsedMs)
{
    // Nothing left also means that no pause has been drawn yet. The frame that draws one does not
    // count towards it.
    if (m_WaitLeft < 1) {
        const int64_t shortest = GetConstantInteger("SWING_MIN_DELAY");
        const int64_t longest = GetConstantInteger("SWING_MAX_DELAY");
        const auto span = static_cast<int32_t>(std::min<int64_t>(longest - shortest, INT32_MAX));
        // A pause of at least 1 ms, so the wait always ends.
        m_WaitLeft = static_cast<int32_t>(std::clamp<int64_t>(GameRandom::Below(span) + shortest, 1, INT32_MAX));
        return;
    }
    m_WaitLeft -= elapsedMs;
    if (m_WaitLeft < 1)
        m_State = m_NextState;
}
