/*
 * Runs a mouse that peeps out during the day and pays a reward when clicked. It is a state machine
 * moved from two sides: Update counts one shared timer down while the mouse is hidden or out, and
 * callbacks at the end of the animation sprite's modifier chain finish the steps in between. The
 * usual round is hidden, appearing, out, disappearing and hidden again, and a click turns aside to
 * hit and then gone. Each change of picture replaces the child sprite, so modifiers are appended
 * only after StartAnimation has made the new one.
 */
#include "game/service/Mouse.h"

#include "engine/core/GameText.h"
#include "engine/core/NumberText.h"
#include "engine/core/PropertyTree.h"
#include "engine/scene/ModifierBlink.h"
#include "engine/scene/ModifierDelay.h"
#include "engine/scene/ModifierFrame.h"
#include "engine/scene/Sprite.h"
#include "game/shell/DayInPlay.h"
#include "game/shell/BrunchleyTrophyManager.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/GameConstants.h"
#include "game/shell/GameRandom.h"
#include "game/shell/InGameEffects.h"
#include "game/shell/ModifierChain.h"
#include "game/shell/ResourceLookup.h"
#include "game/world/HLObject.h"
#include "game/world/Level.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// The offset of the animation sprite from the mouse's own position; OnClick starts the money label
// from the same point.
constexpr float kAnimationX = -16.0f;
constexpr float kAnimationY = -32.0f;
constexpr int32_t kAnimationFrameMs = 50;
constexpr int32_t kHitWaitMs = 600;
constexpr int32_t kHitBlinkMs = 50;
constexpr int32_t kHitBlinkCycles = 4;

BrunchleyTrophyManager* CurrentTrophies()
{
    BrunchleyPlayer* player = GetCurrentPlayer();
    return player ? player->GetTrophyManager() : nullptr;
}

bool IsMoviePlaying()
{
    const DayInPlay* scene = GetDayInPlay();
    return scene && (scene->IsStartingMovie() || scene->IsPlayingMovie());
}

// The restaurants that show a mouse in the snow.
bool IsSnowRestaurant(int32_t restaurant)
{
    return restaurant == 1 || restaurant == 3 || restaurant == 4;
}

} // namespace

Mouse::Mouse(const boost::shared_ptr<Qor2::PropertyNode>& node)
    : Decoration(node)
{
    // An image named "OBJECT_MOUSE" becomes the base name "MOUSE_". Without the property the base
    // name stays empty, and FindImage first asks for the bare animation name.
    if (node && node->HasProperty("image")) {
        m_MouseBaseName = node->GetPropertyString("image");
        Qor2::ReplaceAll("OBJECT_", m_MouseBaseName, "");
        m_MouseBaseName += "_";
    }
    const BrunchleyPlayer* player = GetCurrentPlayer();
    // Only the plain mouse changes with the restaurant: its idle picture is then looked up as
    // "MOUSE_SNOW_IDLE". A mouse with any other base name keeps it.
    if (m_MouseBaseName == "MOUSE_" && player && IsSnowRestaurant(player->GetCurrentRestaurantIndex()))
        m_MouseBaseName += "SNOW_";
    const BrunchleyTrophyManager* trophies = CurrentTrophies();
    // An already caught mouse starts in the final state, which neither Update nor OnClick leaves.
    // The early return also skips the highlight, so later code has to allow for a null one.
    if (trophies && !trophies->IsMouseUncaught(-1, -1)) {
        m_MouseState = STATE_GONE;
        SetVisible(false);
        return;
    }
    CreateHighlight();
    if (HLObject* highlight = GetHighlight()) {
        highlight->SetResourceImage(FindImage("IDLE"));
        highlight->SetAlphaHitmaskThreshold(-1);
        highlight->SetAnchorPointValue(GetAnchor());
        // Nothing to catch until it comes out.
        highlight->SetActive(false);
    }
}

Mouse::~Mouse() = default;

boost::shared_ptr<Qor2::Image> Mouse::FindImage(const std::string& animation) const
{
    const std::string name = m_MouseBaseName + animation;
    if (boost::shared_ptr<Qor2::Image> own = ::FindImage(name, GetDefaultSection()))
        return own;
    if (boost::shared_ptr<Qor2::Image> scene = ::FindImage(name, m_MouseSection))
        return scene;
    // The last resort drops the base name, so a mouse lacking a picture of its own for "HIT"
    // borrows "MOUSE_HIT".
    return ::FindImage("MOUSE_" + animation, m_MouseSection);
}

void Mouse::Update(int32_t elapsedMs)
{
    // The timer stands still before the day starts and during a movie; the time that passes then
    // is not made up afterwards.
    const Level* level = GetRunningLevel();
    if (!level || !level->IsDayStarted() || IsMoviePlaying())
        return;
    // The first wait depends on the running level's spawn interval, so it is drawn at the first
    // update that gets this far, and the flag keeps it to once.
    if (!m_MouseStarted) {
        DrawFirstWait();
        m_MouseStarted = true;
    }
    if (m_MouseState == STATE_HIDDEN) {
        m_MouseTimer -= elapsedMs;
        if (m_MouseTimer < 1)
            Appear();
    } else if (m_MouseState == STATE_OUT) {
        m_MouseTimer -= elapsedMs;
        if (m_MouseTimer < 1)
            Disappear();
    }
}

void Mouse::DrawFirstWait()
{
    // The first peep comes within the day's customer schedule; a day
    // without one has no mouse. A minimum above the schedule cannot be met:
    // the draws stop and the last stands.
    m_MouseTimer = INT32_MAX;
    const Level* level = GetRunningLevel();
    const int32_t interval = level ? level->GetSpawnInterval() : 0;
    // The timer keeps INT32_MAX milliseconds, nearly 25 days, so in practice it never runs out.
    if (interval <= 0)
        return;
    // With an interval of 60000, a draw of 80000 is thrown away and a following 45000 ends the
    // loop.
    for (int32_t draw = 0; draw < kFirstWaitDraws && m_MouseTimer > interval; ++draw)
        m_MouseTimer = DrawWait();
}

int32_t Mouse::DrawWait()
{
    const int32_t least = GetConstantInteger("MOUSE_INTERVAL_MIN");
    // The subtraction is done in 64 bits so that extreme constants cannot overflow. A maximum
    // below the minimum counts as no spread: 20000 and 15000 give -5000, clamped to 0.
    const int64_t spread = int64_t { GetConstantInteger("MOUSE_INTERVAL_MAX") } - least;
    return Qor2::AddSaturated(
        least, GameRandom::Range(0, static_cast<int32_t>(std::clamp<int64_t>(spread, 0, INT32_MAX))));
}

void Mouse::StartAnimation(const std::string& animation)
{
    DropAnimation();
    m_MouseAnim = new Qor2::Sprite(kAnimationX, kAnimationY, FindImage(animation));
    Qor2::GameNode::SetParent(m_MouseAnim.Get(), this);
    // The highlight stays on top.
    if (HLObject* highlight = GetHighlight())
        Qor2::GameNode::MoveBehind(m_MouseAnim.Get(), highlight);
}

void Mouse::DropAnimation()
{
    // The sprite is marked obsolete while the pointer still reaches it. With no sprite this does
    // nothing, so the method may be called repeatedly.
    if (m_MouseAnim)
        m_MouseAnim->SetObsolete(true);
    m_MouseAnim = nullptr;
}

void Mouse::Appear()
{
    m_MouseState = STATE_APPEARING;
    StartAnimation("APPEARING");
    // The frames block the chain, so OnAppeared is called only after they have played.
    AppendModifier(*m_MouseAnim, new Qor2::ModifierFrame(kAnimationFrameMs, 1, 0, false), Qor2::MODIFIER_BLOCKING);
    AppendModifier(
        *m_MouseAnim, NewCallModifier(m_MouseAnim.Get(), this, &Mouse::OnAppeared), Qor2::MODIFIER_REMOVE_CLIENT);
    PlaySound("SOUND_MOUSE_SQUEAK", "sound");
}

void Mouse::Disappear()
{
    m_MouseState = STATE_DISAPPEARING;
    StartAnimation("DISAPPEARING");
    AppendModifier(*m_MouseAnim, new Qor2::ModifierFrame(kAnimationFrameMs, 1, 0, false), Qor2::MODIFIER_BLOCKING);
    AppendModifier(
        *m_MouseAnim, NewCallModifier(m_MouseAnim.Get(), this, &Mouse::OnDisappeared), Qor2::MODIFIER_REMOVE_CLIENT);
}

void Mouse::OnAppeared()
{
    m_MouseState = STATE_OUT;
    SetHighlightOn(true);
    // The idle sprite gets no modifiers here; the timer set below, or a click, is what ends this
    // state.
    StartAnimation("IDLE");
    m_MouseTimer = GetConstantInteger("MOUSE_VISIBLE_TIME");
}

void Mouse::OnDisappeared()
{
    m_MouseState = STATE_HIDDEN;
    DropAnimation();
    SetHighlightOn(false);
    // Later waits are a single draw, not held to the customer schedule as the first one is.
    m_MouseTimer = DrawWait();
}

bool Mouse::OnClick()
{
    // The entertainer step of every click.
    B2Sprite::OnClick();
    // The hit state is refused too, so a second click during the hit animation pays nothing more.
    if (m_MouseState != STATE_APPEARING && m_MouseState != STATE_OUT && m_MouseState != STATE_DISAPPEARING)
        return false;
    // Without a player the trophy call is skipped, while the rest of the catch goes on.
    if (BrunchleyTrophyManager* trophies = CurrentTrophies())
        trophies->CheckCaughtAllMice();
    m_MouseState = STATE_HIT;
    StartAnimation("HIT");
    // The chain holds the hit picture for 600 ms, then blinks it, then calls OnHitDone.
    AppendModifier(*m_MouseAnim, new Qor2::ModifierDelay(kHitWaitMs), Qor2::MODIFIER_BLOCKING);
    // Visible first: the blink's second alpha is the one it shows first.
    AppendModifier(*m_MouseAnim, new Qor2::ModifierBlink(0, 0.0f, 1.0f, 0, kHitBlinkMs, kHitBlinkMs, kHitBlinkCycles),
        Qor2::MODIFIER_BLOCKING);
    AppendModifier(
        *m_MouseAnim, NewCallModifier(m_MouseAnim.Get(), this, &Mouse::OnHitDone), Qor2::MODIFIER_REMOVE_CLIENT);
    SetHighlightOn(false);

    const int32_t reward = GetConstantInteger("MONEY_MOUSE");
    const std::string message = FoundMessage(Qor2::GetText("TEXT_MOUSE_FOUND"), reward);
    Level* level = GetRunningLevel();
    // A mouse at (200, 150) starts its label at (184, 118). Without a running level or overlay
    // there is no label, but the money is still added.
    if (Qor2::GameNode* overlay = level ? level->GetLayer(GAMELAYER_OVERLAY) : nullptr)
        CreateLabelFloater(overlay, message, GetX() + kAnimationX, GetY() + kAnimationY, 0);
    if (DayInPlay* scene = GetDayInPlay())
        scene->AddMoney(reward, false);
    PlaySound("SOUND_NO_STOCK", "sound");
    return true;
}

std::string Mouse::FoundMessage(std::string text, int32_t reward)
{
    // With a reward of 25, "Found %!" becomes "Found 25!".
    Qor2::ReplaceAll("%", text, std::to_string(reward));
    return text;
}

void Mouse::OnHitDone()
{
    m_MouseState = STATE_GONE;
    DropAnimation();
    SetHighlightOn(false);
}

void Mouse::SetHighlightOn(bool on)
{
    HLObject* highlight = GetHighlight();
    if (!highlight)
        return;
    highlight->SetActive(on);
    highlight->SetVisible(on);
}

Qor2::BaseObject* Mouse::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new Mouse(node);
}
