// The career day: its HUD, its clock with the closing and the warning glow,
// and the money with the targets' feedback.
#include "game/scenes/SceneGameCareer.h"

#include "engine/core/Application.h"
#include "engine/core/BasicProperties.h"
#include "engine/core/NumberText.h"
#include "engine/gui/Label.h"
#include "engine/gui/SceneManager.h"
#include "engine/scene/ModifierBlink.h"
#include "engine/scene/ModifierBlinkAdjustable.h"
#include "engine/scene/ModifierTransform.h"
#include "game/scenes/SceneInterstitial.h"
#include "game/scriptkit/ScriptHost.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/DSound.h"
#include "game/shell/EventBar.h"
#include "game/shell/GameScenes.h"
#include "game/shell/InGameEffects.h"
#include "game/shell/ModifierChain.h"
#include "game/world/Level.h"

#include <algorithm>

// Runs a career day from its start to its closing. StartDay prepares the day, StartGame shows the
// sign whose last step calls OnStoreOpens, and from then on Update advances the day time and
// RunClock turns it into the HUD clock, the warning and the closing. AddMoney feeds CheckTargets,
// which celebrates the two targets or takes them back. The flags for the targets and the finale
// hold for one day; StartDay clears them once the base class has started it.
SceneGameCareer* g_SceneGameCareer = nullptr;

namespace {

constexpr int32_t kLinear = 0;
constexpr int32_t kEaseInOut = 1;
// The share of the day after which the clock warns.
constexpr double kWarningShare = 0.85;
// Hints of the first restaurant a later restaurant never shows.
constexpr int32_t kFirstRestaurantHints[] = { 24, 0 };

// Gives 0 when the application has no constants; the closing delay is then nothing and the day
// closes right at the spawn interval.
int32_t IntegerConstant(const char* name)
{
    const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
    return constants ? constants->GetInteger(name) : 0;
}

std::string StringConstant(const char* name)
{
    const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
    return constants ? constants->GetString(name) : std::string();
}

} // namespace

SceneGameCareer::SceneGameCareer(
    const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager)
    : SceneGame(node, sceneManager)
{
    g_SceneGameCareer = this;
}

SceneGameCareer::~SceneGameCareer()
{
    // A newer career scene may have put itself here in its constructor, and an older one must not
    // clear that on its way out.
    if (g_SceneGameCareer == this)
        g_SceneGameCareer = nullptr;
}

void SceneGameCareer::CreateComponents()
{
    SceneGame::CreateComponents();
    m_Hud.Create(*GetComponents());
}

bool SceneGameCareer::Activate()
{
    const bool centred = SceneGame::Activate();
    if (auto* map = dynamic_cast<SceneInterstitial*>(g_SceneInterstitial))
        map->SetEndLevelInfo(nullptr);
    return centred;
}

void SceneGameCareer::Deactivate()
{
    // The finale moves the components and leaves its nodes; a finale left
    // halfway does not go on when the scene comes back.
    GetComponents()->RemoveModifiers();
    GetComponents()->SetPosition(0.0f, 0.0f);
    for (const char* name : kFinaleNodes) {
        if (Qor2::GameNode* node = FindChild(name, true))
            node->SetObsolete(true);
    }
    SceneGame::Deactivate();
    m_Hud.Clear();
}

void SceneGameCareer::StartDay()
{
    m_Hud.ResetForDay();
    SceneGame::StartDay();
    BrunchleyPlayer* player = GetCurrentPlayer();
    // Asked only after the base class has started the day; without a level or a player the HUD
    // stays as ResetForDay left it.
    if (GetLevel() && player)
        m_Hud.PrepareDay(*GetLevel(), player->GetCurrentDayIndex());
    // Cleared flags let CheckTargets celebrate afresh and let EndDay record the new day instead of
    // showing the closing label.
    m_TargetReached = false;
    m_ExpertReached = false;
    m_FinaleShown = false;
    if (player && player->GetCurrentRestaurantIndex() >= 1) {
        for (int32_t hint : kFirstRestaurantHints)
            player->SetNeverShowHint(hint);
    }
}

void SceneGameCareer::StartGame()
{
    if (Level* level = GetLevel())
        ShowDayStartSign(level);
}

void SceneGameCareer::OnStoreOpens()
{
    // The start sign calls this from its last modifier, some time after StartGame, so the level is
    // checked again.
    if (!GetLevel())
        return;
    SetMenuButtonInput(true);
    OpenRestaurant();
}

void SceneGameCareer::RestartDay(Qor2::Dialog* dialog)
{
    if (dialog)
        CloseDialog(dialog);
    // The old day is unloaded and its nodes released before StartDay sets up the new one; the
    // pause ends last.
    UnloadDay();
    ReleaseDayNodes();
    StartDay();
    SetPaused(false);
}

void SceneGameCareer::Update(int32_t elapsedMs)
{
    SceneGame::Update(elapsedMs);
    // Tested after the base update, so its outcome counts. The day time stands still while one of
    // these fails, so a movie takes nothing from the day.
    if (!IsPlaying() || IsPlayingMovie() || !GetLevel())
        return;
    AdvanceDayTime(elapsedMs);
    RunClock();
}

// Compares the day time with two marks. With an interval of 100000 and a delay of 5000 the warning
// comes at 85000, the clock is full at 100000 and the restaurant closes at 105000. The closed and
// warning flags let each event happen once, even if a long frame passes both marks together.
void SceneGameCareer::RunClock()
{
    const int32_t interval = GetLevel()->GetSpawnInterval();
    const int32_t dayTime = GetDayTime();
    // A day without a schedule is over at once; one as long as the clock can
    // count closes at its end rather than wrapping round to its start.
    const int32_t closing
        = interval > 0 ? Qor2::AddSaturated(interval, IntegerConstant("CAREER_RESTAURANT_CLOSED_DELAY")) : 0;
    const int32_t warning = interval > 0 ? static_cast<int32_t>(interval * kWarningShare) : 0;
    m_Hud.SetClock(interval > 0 ? static_cast<float>(dayTime) / static_cast<float>(interval) : 1.0f);

    if (!IsClosed() && dayTime >= closing) {
        SetClosed(true);
        PlayGameSound("SOUND_STORE_CLOSES", "sound");
        ShowClosedSign();
        if (g_ScriptHost)
            g_ScriptHost->OnNotify("restaurant closed");
    }
    if (!IsClockWarning() && dayTime >= warning) {
        m_Hud.ShowClockWarning();
        SetClockWarning(true);
    }
    GlowClockFrame(warning, closing);
}

// Blinks the clock frame from the warning to the closing, faster and faster. The first call in
// that span adds the blink, later ones shorten its swing in proportion to the time left: with 1000
// at the start, 200 at the end and half the span left, the swing is 200 + 800 * 0.5 = 600. A frame
// whose first modifier is of another type is left alone until the closing.
void SceneGameCareer::GlowClockFrame(int32_t warning, int32_t closing)
{
    Qor2::Sprite* frame = m_Hud.GetClockFrame();
    if (!frame)
        return;
    const int32_t dayTime = GetDayTime();
    if (dayTime >= warning && dayTime < closing) {
        const int32_t start = IntegerConstant("CLOCK_START_GLOW_DURATION");
        auto* glow = frame->GetModifiers().empty()
            ? nullptr
            : dynamic_cast<Qor2::ModifierBlinkAdjustable*>(frame->GetModifiers().front().Get());
        if (frame->GetModifiers().empty()) {
            frame->AddModifier(new Qor2::ModifierBlinkAdjustable(start, 0.0f, 1.0f, start), true);
        } else if (glow) {
            const int32_t end = IntegerConstant("CLOCK_END_GLOW_DURATION");
            const double left = std::max(closing - dayTime, 0);
            // The divisor is above 0 here, since the day time lies at or after the warning and
            // before the closing.
            const double share = left / static_cast<double>(closing - warning);
            const auto swing = static_cast<int32_t>(end + (start - end) * share);
            glow->SetSwingTimes(swing, swing);
        }
    } else if (dayTime >= closing && !frame->GetModifiers().empty()) {
        // The blink can stop at any alpha between 0 and 1, so the frame is made fully visible
        // again.
        frame->SetAlpha(1.0f);
        frame->RemoveModifiers();
    }
}

void SceneGameCareer::AddMoney(int32_t amount, bool isTip)
{
    // False from CountMoney ends the call before the targets are looked at; true has to mean that
    // there is a level, which is used unchecked below.
    if (!CountMoney(m_Hud, amount, isTip))
        return;
    Level& level = *GetLevel();
    CheckTargets(level.GetStatistics().m_Score, level.GetTargetScore(), level.GetExpertScore());
}

// Compares the new total with the flags, so only a crossing gives feedback. With targets of 500
// and 800, a step from 400 to 900 celebrates both in one call, and a fall from 900 to 450 loses
// both, expert first. A lost target can be celebrated again.
void SceneGameCareer::CheckTargets(int32_t money, int32_t target, int32_t expert)
{
    if (!m_TargetReached && money >= target) {
        CelebrateTarget(
            m_Hud.GetTargetLabel(), m_Hud.GetGoalCoins(), "TEXT_MONEY_TARGET_REACHED", "SOUND_SCORE_TARGET_REACHED");
        m_TargetReached = true;
    }
    if (!m_ExpertReached && money >= expert) {
        CelebrateTarget(
            m_Hud.GetExpertLabel(), m_Hud.GetExpertCoins(), "TEXT_MONEY_EXPERT_REACHED", "SOUND_EXPERT_TARGET_REACHED");
        m_ExpertReached = true;
    }
    if (m_ExpertReached && money < expert) {
        PlayGameSound("SOUND_TARGET_SCORE_LOST", "sound");
        m_ExpertReached = false;
    }
    if (m_TargetReached && money < target) {
        PlayGameSound("SOUND_TARGET_SCORE_LOST", "sound");
        m_TargetReached = false;
    }
}

// Label and marker may each be null; the sound plays regardless.
void SceneGameCareer::CelebrateTarget(Qor2::Label* label, Qor2::Sprite* marker, const char* text, const char* sound)
{
    if (label) {
        label->AddModifier(new Qor2::ModifierBlink(150, 1.0f, 0.0f, 10, 0, 0, 4), true);
        const Qor2::Point_t<float> at = label->GetScreenPosition();
        CreateLabelFloater(this, StringConstant(text), at.x, at.y, 0);
    }
    if (marker) {
        // The blocking steps run in turn: 400 ms up to 1.2, 400 ms back, then 400 ms at rest.
        AppendModifier(*marker, Qor2::ModifierScale::FromClient(kLinear, 1.0f, 1.2f, 400), Qor2::MODIFIER_BLOCKING);
        AppendModifier(*marker, Qor2::ModifierScale::FromClient(kLinear, 1.2f, 1.0f, 400), Qor2::MODIFIER_BLOCKING);
        AppendModifier(*marker, Qor2::ModifierScale::FromClient(kEaseInOut, 1.0f, 1.0f, 400), Qor2::MODIFIER_BLOCKING);
    }
    PlayGameSound(sound, "sound");
}

Qor2::BaseObject* SceneGameCareer::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new SceneGameCareer(node, Qor2::GetApplicationSceneManager());
}
