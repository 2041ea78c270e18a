/*
 * Takes the jukebox through ready, playing and resting, timed by modifiers queued on the object
 * itself. A click queues the heroine's task, whose start calls StartPlaying; the play delay then
 * leads to StopPlaying, which rewards the groups, and the rest delay to OnDownTimeOver, which
 * makes it ready again. m_Ready and m_Playing tell the phases apart: both are false during the
 * rest. The ready sign is a child sprite with a modifier queue of its own.
 */
#include "game/service/Jukebox.h"

#include "engine/graphics/Polygon.h"
#include "engine/scene/ModifierAlpha.h"
#include "engine/scene/ModifierBlink.h"
#include "engine/scene/ModifierDelay.h"
#include "engine/scene/ModifierLocation.h"
#include "engine/scene/Sprite.h"
#include "game/service/PeopleManager.h"
#include "game/shell/DSound.h"
#include "game/shell/GameConstants.h"
#include "game/shell/GameRandom.h"
#include "game/shell/ModifierChain.h"
#include "game/shell/ResourceLookup.h"
#include "game/world/B2TaskManager.h"
#include "game/world/HLObject.h"

#include <algorithm>
#include <string>

namespace {

// Its pictures are the first restaurant's, wherever it stands.
constexpr const char* kSection = "restaurant_0";
constexpr const char* kMusic = "SOUND_JUKEBOX_SOUND";
constexpr int32_t kFrameRate = 15;
constexpr float kSignX = -48.0f;
constexpr float kSignY = -132.0f;
constexpr int32_t kSignFadeMs = 10;
// The notes rise within the first second and float for the rest of the play.
constexpr float kNoteLeadMs = 1000.0f;
constexpr int32_t kPathSamplesPerSegment = 8;

// Wraps SetAlpha as a modifier, so that a plain alpha change can wait its turn behind blocking
// ones in the sprite's queue.
Qor2::Modifier* SetAlphaModifier(Qor2::Sprite* sprite, float alpha)
{
    return Qor2::ModifierMethodParam<Qor2::Sprite, float>::Create(
        sprite, alpha, [](Qor2::Sprite& target, float value) { target.SetAlpha(value); });
}

} // namespace

Jukebox::Jukebox(const boost::shared_ptr<Qor2::PropertyNode>& node)
    : B2Object(node)
    , m_PlayTime(GetConstantInteger("JUKEBOX_PLAY_TIME"))
    , m_NotePath(new Qor2::PolygonF())
{
    SetDefaultFrameRate(kFrameRate);
    SetDefaultSection(kSection);
    SetResourceImage(FindImage(kUpgrade, kSection));
    SetVisible(false);
    m_ReadySign = new Qor2::Sprite(kSignX, kSignY, FindImage(std::string(kUpgrade) + "_READY", kSection));
    m_ReadySign->SetAlpha(1.0f);
    Qor2::GameNode::SetParent(m_ReadySign, this);
    CreateHighlight();
    // Until it is bought the hover scan must not find it.
    SetClickable(false);
    BuildNotePath();
}

Jukebox::~Jukebox() = default;

void Jukebox::BuildNotePath()
{
    // The notes drift 150 pixels to the left, bobbing 10 up and down.
    const float b
        = GetConstantFloat("JUKEBOX_NOTES_START_Y_OFFSET") - GetConstantFloat("JUKEBOX_NOTES_LIFT_UP_DISTANCE");
    // The path starts at b because that is where a note's first rise ends: a start offset of -100
    // and a lift of 20 give -120. Changing one without the other would make the notes jump.
    const float points[7][2] = { { 0.0f, b }, { -25.0f, b - 10.0f }, { -50.0f, b + 10.0f }, { -75.0f, b - 10.0f },
        { -100.0f, b + 10.0f }, { -125.0f, b - 10.0f }, { -150.0f, b + 10.0f } };
    for (const auto& point : points)
        m_NotePath->AddPoint(point[0], point[1]);
    m_NotePath->SetClosed(false);
    m_NotePath->SmoothRange(*m_NotePath, 6, kPathSamplesPerSegment, false);
}

void Jukebox::SetUpgraded()
{
    m_Upgraded = true;
    SetVisible(true);
    SetClickable(true);
}

bool Jukebox::OnClick()
{
    if (!m_Upgraded)
        return false;
    B2Object::OnClick();
    // Both flags change only when the play starts, so clicks made while the heroine is on her way
    // pass this test too; JukeboxTask::Start turns away a task that comes too late.
    if (m_Ready && !m_Playing && g_TaskManager) {
        SetSelected(true);
        g_TaskManager->QueueJukeboxTask(this);
    }
    return true;
}

void Jukebox::StartPlaying()
{
    ClearOverhead();
    PlaySound(kMusic, "sound", true);
    StartNotes();
    m_Ready = false;
}

void Jukebox::StartNotes()
{
    RemoveModifiers();
    // A click soon after the rest ends can start the play while the sign is still blinking in; the
    // leftover blinks would go on changing it during the music.
    m_ReadySign->RemoveModifiers();
    m_ReadySign->SetAlpha(1.0f);
    const float startY = GetConstantFloat("JUKEBOX_NOTES_START_Y_OFFSET");
    const float lift = GetConstantFloat("JUKEBOX_NOTES_LIFT_UP_DISTANCE");
    // At least one note of at least one kind, and no travel back in time,
    // whatever the data says.
    const int32_t notes = std::max(1, GetConstantInteger("JUKEBOX_AMOUNT_OF_NOTES_PLAYED"));
    const int32_t kinds = std::max(1, GetConstantInteger("JUKEBOX_AMOUNT_OF_DIFFERENT_NOTES"));
    // Spreads the starts evenly over the lead second: 4 notes start at 0, 250, 500 and 750 ms. The
    // sum is kept as a float so that rounding does not add up: of 7 notes the last starts at 857,
    // not 852.
    const float step = kNoteLeadMs / static_cast<float>(notes);
    const auto stepMs = static_cast<int32_t>(step);
    // The drift fills what the lead second leaves of the play. With 5000 ms of play it takes 4000,
    // so the last of 4 notes starts at 750, rises for 250 and is gone at 5000, just as the music
    // stops.
    const int32_t travelMs = std::max(0, m_PlayTime - static_cast<int32_t>(kNoteLeadMs));
    float start = 0.0f;
    for (int32_t i = 0; i < notes; ++i, start += step) {
        const std::string image = std::string(kUpgrade) + "_NOTE_" + std::to_string(GameRandom::Below(kinds));
        auto* note = new Qor2::Sprite(0.0f, startY, FindImage(image, kSection));
        note->SetAnchorPointType(Qor2::ANCHOR_CENTER);
        Qor2::GameNode::SetParent(note, this);
        AppendModifier(*note, new Qor2::ModifierDelay(static_cast<int32_t>(start)), Qor2::MODIFIER_BLOCKING);
        // Not blocking, so the note fades in while it rises; the rise does block, which holds the
        // drift back until it is done.
        AppendModifier(*note, new Qor2::ModifierAlpha(0.0f, 1.0f, stepMs));
        AppendModifier(*note, new Qor2::ModifierLocationLine(stepMs, 0.0f, -lift, true, Qor2::EASING_EASE_IN_OUT),
            Qor2::MODIFIER_BLOCKING);
        AppendModifier(
            *note, new Qor2::ModifierLocationPolygonicPath(m_NotePath.Get(), travelMs, Qor2::EASING_EASE_IN_OUT));
        // Runs beside the drift for the same time and takes the note away at its end, so that
        // notes do not pile up as children from play to play.
        AppendModifier(*note, new Qor2::ModifierAlpha(1.0f, 0.0f, travelMs), Qor2::MODIFIER_REMOVE_CLIENT);
    }
    // This pair is the play timer: the blocking delay holds back the call to StopPlaying.
    AppendModifier(*this, new Qor2::ModifierDelay(m_PlayTime), Qor2::MODIFIER_BLOCKING);
    AppendModifier(*this, NewCallModifier(this, this, &Jukebox::StopPlaying));
    m_Playing = true;
}

void Jukebox::StopPlaying()
{
    if (g_PeopleManager)
        g_PeopleManager->RewardAllGroups();
    BlinkSign(true);
    m_Playing = false;
    // The rest counts from the end of the music: 5000 ms of play and 20000 of rest make it ready
    // 25000 ms after the start.
    AppendModifier(*this, new Qor2::ModifierDelay(GetConstantInteger("JUKEBOX_DOWN_TIME")), Qor2::MODIFIER_BLOCKING);
    AppendModifier(*this, NewCallModifier(this, this, &Jukebox::OnDownTimeOver));
    StopSound(kMusic);
}

void Jukebox::OnDownTimeOver()
{
    m_Ready = true;
    PlayGameSound("SOUND_PRODUCT_CLICK", "sound");
    BlinkSign(false);
}

void Jukebox::BlinkSign(bool out)
{
    // The engine's blink fades first; a wait of one hold in front makes it
    // hold first, as the sign should. Never endless: the sign must settle.
    const int32_t hold = GetConstantInteger("JUKEBOX_BLINK_TIME");
    const float from = out ? 1.0f : 0.0f;
    const float to = 1.0f - from;
    AppendModifier(*m_ReadySign, new Qor2::ModifierDelay(hold), Qor2::MODIFIER_BLOCKING);
    AppendModifier(*m_ReadySign,
        new Qor2::ModifierBlink(
            kSignFadeMs, from, to, kSignFadeMs, hold, hold, std::max(1, GetConstantInteger("JUKEBOX_BLINK_AMOUNT"))),
        Qor2::MODIFIER_BLOCKING);
    // Sets the end value outright once the blinks are over, so the sign settles at exactly 0 or 1
    // however the last blink ends.
    AppendModifier(*m_ReadySign, SetAlphaModifier(m_ReadySign, to));
}

Qor2::BaseObject* Jukebox::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new Jukebox(node);
}
