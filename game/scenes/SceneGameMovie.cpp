// The playing scene's cut-scenes: bars, covers, the snowstorm and the queued
// steps that take the day into a movie and out of it again.
#include "engine/core/Application.h"
#include "engine/core/BasicProperties.h"
#include "engine/gui/Button.h"
#include "engine/scene/ModifierAlpha.h"
#include "engine/scene/ModifierLocation.h"
#include "engine/scene/ModifierMethodParam.h"
#include "game/scenes/DayMusic.h"
#include "game/scenes/ModifierStep.h"
#include "game/scenes/SceneGame.h"
#include "game/scenes/StartupScenes.h"
#include "game/service/Bubble.h"
#include "game/service/Customer.h"
#include "game/service/CustomerGroup.h"
#include "game/service/Order.h"
#include "game/service/PeopleManager.h"
#include "game/service/Table.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/CareerKeys.h"
#include "game/shell/DSound.h"
#include "game/shell/ModifierChain.h"
#include "game/world/B2TaskManager.h"
#include "game/world/GenericTasks.h"
#include "game/world/Level.h"
#include "game/world/LevelInput.h"
#include "game/service/ObjectManager.h"

#include <functional>
#include <vector>

namespace {

constexpr float kScreenWidth = 800.0f;
constexpr float kScreenHeight = 600.0f;
constexpr int32_t kBarMoveMs = 1000;
constexpr int32_t kEaseInOut = 1;
constexpr int32_t kLinear = 0;
constexpr int32_t kCoverFadeMs = 500;
constexpr float kDarkAlpha = 0.75f;
constexpr int32_t kIndicatorFadeMs = 300;
constexpr int32_t kSkipFadeMs = 300;
constexpr int32_t kMovieEntryDelayMs = 1000;
constexpr int32_t kMovieExitDelayMs = 1000;
constexpr int32_t kGroupThinking = 3;
constexpr float kSnowLow = 0.4f;
constexpr float kSnowHigh = 0.6f;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

// Gives 0 without the constants, so a bar height read then is 0 as well.
float FloatConstant(const char* name)
{
    const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
    return constants ? constants->GetFloat(name) : 0.0f;
}

int32_t IntegerConstant(const char* name)
{
    const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
    return constants ? constants->GetInteger(name) : 0;
}

bool IsIntroRestaurant()
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    return player && player->GetCurrentGameMode() == kCareerGameMode
        && player->GetCurrentRestaurantIndex() == kIntroRestaurantIdx;
}

// -1 stands for no career restaurant: no player, or another game mode.
int32_t CurrentCareerRestaurant()
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    return player && player->GetCurrentGameMode() == kCareerGameMode ? player->GetCurrentRestaurantIndex() : -1;
}

// What a cut-scene fades away: the thinking groups' balloons, the empty
// plates' signs and the level's bubble.
std::vector<Qor2::Sprite*> Indicators(const Level* level)
{
    // The list is made afresh at each call and holds bare pointers, so it is for immediate use.
    // Hiding and restoring may therefore work on different sprites, as groups and tables change
    // during the cut-scene.
    std::vector<Qor2::Sprite*> found;
    if (g_PeopleManager) {
        for (const auto& group : g_PeopleManager->GetGroups()) {
            if (group && group->GetState() == kGroupThinking && group->GetOrder())
                found.push_back(group->GetOrder());
        }
    }
    if (g_ObjectManager) {
        for (const auto& table : g_ObjectManager->GetTables()) {
            if (table && table->GetPlateState() == TABLE_PLATES_EMPTY && table->GetEmptyPlatesSign())
                found.push_back(table->GetEmptyPlatesSign());
        }
    }
    if (level && level->GetBubble())
        found.push_back(level->GetBubble());
    return found;
}

void FadeAll(const std::vector<Qor2::Sprite*>& sprites, float alpha)
{
    for (Qor2::Sprite* sprite : sprites)
        sprite->AddModifier(new Qor2::ModifierAlpha(alpha, kIndicatorFadeMs), true);
}

Qor2::Sprite* NewBar(const char* name, float height, float y)
{
    // The height is the bar's own, and y is where it starts: outside the screen when it will slide
    // in, at its resting place otherwise.
    auto* bar = new Qor2::Sprite(0.0f, y, kScreenWidth, height);
    bar->SetName(name);
    FillBlack(*bar);
    bar->SetAlpha(1.0f);
    return bar;
}

void CrossFadeToMusic(int32_t index)
{
    // The introductory restaurant keeps its music through a cut-scene.
    if (!IsIntroRestaurant())
        CrossFadeRestaurantMusic(CurrentCareerRestaurant(), index);
}

} // namespace

void SceneGame::QueueCall(void (SceneGame::*step)(), int32_t durationMs)
{
    // The task holds a bare pointer to this scene, so it must not run after the scene is gone.
    QueueTask(new FunctionTask(std::bind(step, this), durationMs));
}

// Queues the way into a cut-scene. Apart from the flags nothing happens at once: the steps run
// later in the order queued here, and what the script queues next follows them.
void SceneGame::QueueStartMovie(bool allowSkip, bool showBars, int32_t music)
{
    // Stays true from the queueing until EnterMovieMode runs, so scripts can tell a movie that is
    // on its way from one that is playing.
    m_StartingMovie = true;
    m_MovieSkipped = false;
    if (!g_TaskManager)
        return;
    g_TaskManager->QueueMarker("entering movie mode", this);
    QueueCall(&SceneGame::HideIndicators);
    if (showBars)
        QueueCall(&SceneGame::ShowBarsWithSound);
    QueueCall(&SceneGame::DisableLevelInput);
    // The level has to run during the cut-scene so that its people can move, even when the day is
    // still suspended before its start. The input was switched off a step earlier, so the player
    // cannot act meanwhile.
    QueueCall(&SceneGame::ResumeLevelForMovie);
    // As long as the bars take to slide in (kBarMoveMs, also 1000), so movie mode begins with the
    // bars at rest.
    g_TaskManager->QueueDelay(kMovieEntryDelayMs, this);
    g_TaskManager->QueueSequential(true, this);
    QueueTask(new FunctionTask([this, music] { EnterMovieMode(music); }));
    QueueTask(new FunctionTask([] {
        if (g_PeopleManager)
            g_PeopleManager->UpdateWalkTimes(IntegerConstant("PEOPLE_MOVIE_WALK_SPEED"));
    }));
    // Skipping is offered when the caller allows it and the day is being replayed. Both are
    // decided now, not when the step runs.
    if (allowSkip && IsReplayingDay())
        QueueCall(&SceneGame::ShowSkipButton);
    g_TaskManager->QueueMarker("entered movie mode", this);
    g_TaskManager->QueueBlocking(this);
}

// Queues the way out, the counterpart of QueueStartMovie: skip button, level, input and bars
// first, then music, indicators and walking speed.
void SceneGame::QFinishMovie()
{
    if (!g_TaskManager)
        return;
    g_TaskManager->QueueBlocking(this);
    g_TaskManager->QueueMarker(MarkerTask::kLeavingMovieMode, this);
    g_TaskManager->QueueSequential(true, this);
    if (IsReplayingDay()) {
        QueueCall(&SceneGame::HideSkipButtonAnimated);
        if (m_BottomBar)
            g_TaskManager->QueueDelay(kSkipFadeMs, this);
    }
    // Suspension and input are restored from m_Playing, so a cut-scene before the opening returns
    // to a suspended level and one in mid-game to a running level.
    QueueCall(&SceneGame::RestoreLevelSuspension);
    QueueCall(&SceneGame::RestoreLevelInput);
    QueueTask(new FunctionTask([this] { HideBars(true); }));
    QueueCall(&SceneGame::EndPlayingMovie);
    if (m_BottomBar)
        g_TaskManager->QueueDelay(kMovieExitDelayMs, this);
    // Ends the sequential run that began on entering the movie. The music and the balloons come
    // back after the exit delay, not while the bars still move.
    g_TaskManager->QueueSequential(false, this);
    QueueCall(&SceneGame::RestoreMusicAndIndicators);
    QueueCall(&SceneGame::RestoreWalkTimes);
    g_TaskManager->QueueMarker("left movie mode", this);
    g_TaskManager->QueueBlocking(this);
}

// Fades out the balloons, signs and bubble. The guests' mood icons are switched off at once
// instead of faded.
void SceneGame::HideIndicators()
{
    FadeAll(Indicators(m_Level.Get()), 0.0f);
    if (!g_PeopleManager)
        return;
    for (const auto& group : g_PeopleManager->GetGroups()) {
        // A null group yields an empty list, so the loop is skipped without a further test.
        for (Customer* member : group ? group->GetMembers() : std::vector<Customer*>()) {
            if (member && member->GetMoodIcon())
                member->GetMoodIcon()->SetVisible(false);
        }
    }
}

void SceneGame::ShowBarsWithSound()
{
    ShowBars(true);
    PlayGameSound("SOUND_SEQUENCE_START", "sound");
}

void SceneGame::DisableLevelInput()
{
    if (m_Level)
        m_Level->GetInput()->SetInputActive(false);
}

void SceneGame::ResumeLevelForMovie()
{
    SuspendDay(false);
}

// Both flags change in the same step, so there is no moment between starting and playing. A skip
// asked for earlier is forgotten here.
void SceneGame::EnterMovieMode(int32_t music)
{
    CrossFadeToMusic(music);
    m_PlayingMovie = true;
    m_StartingMovie = false;
    m_MovieSkipped = false;
}

void SceneGame::ShowSkipButton()
{
    if (!m_SkipButton || !m_OverlayNode)
        return;
    Qor2::Button& skip = *m_SkipButton;
    skip.SetClickable(true);
    skip.SetAlpha(0.0f);
    // A fade-out still running from an earlier movie would work against the new fade-in, so it is
    // dropped first.
    skip.RemoveModifiers();
    skip.AddModifier(new Qor2::ModifierAlpha(0.0f, 1.0f, kSkipFadeMs), true);
    // Half a bar above the lower edge: with a bar of 80, y is 600 - 40 = 560, the middle of the
    // bar.
    skip.SetY(kScreenHeight - 0.5f * FloatConstant("MOVIE_BAR_HEIGHT_B"));
    skip.SetTag(0);
    // Drawn over the bars.
    Qor2::GameNode::MoveInFrontOf(&skip, m_OverlayNode);
}

void SceneGame::HideSkipButtonAnimated()
{
    if (!m_SkipButton)
        return;
    // A modifier still on the button means that a fade is already under way, so no second one is
    // added. The button stops taking clicks in either case.
    if (m_SkipButton->GetModifiers().empty())
        m_SkipButton->AddModifier(new Qor2::ModifierAlpha(0.0f, kSkipFadeMs), true);
    m_SkipButton->SetClickable(false);
    m_SkipButton->SetTag(0);
}

void SceneGame::RestoreLevelSuspension()
{
    SuspendDay(!m_Playing);
}

void SceneGame::RestoreLevelInput()
{
    // Once the last customer has gone the input stays as the movie left it, switched off. Before
    // that it comes back if the game is running.
    if (m_Level && !m_Level->IsLastCustomerGone())
        m_Level->GetInput()->SetInputActive(m_Playing);
}

void SceneGame::EndPlayingMovie()
{
    m_PlayingMovie = false;
}

void SceneGame::RestoreMusicAndIndicators()
{
    CrossFadeToMusic(0);
    // Collects the indicators anew, so a group that began thinking during the movie is brought to
    // full alpha too.
    FadeAll(Indicators(m_Level.Get()), 1.0f);
}

void SceneGame::RestoreWalkTimes()
{
    if (g_PeopleManager)
        g_PeopleManager->SetWalkTimes(IntegerConstant("PEOPLE_DEFAULT_WALK_SPEED"), true);
}

// Shows the bars that are allowed and not yet there. A bar that exists is left alone, so a second
// call neither doubles nor restarts it.
void SceneGame::ShowBars(bool animate)
{
    if (!m_OverlayNode)
        return;
    const float topHeight = FloatConstant("MOVIE_BAR_HEIGHT_T");
    const float bottomHeight = FloatConstant("MOVIE_BAR_HEIGHT_B");
    if (!m_TopBar && m_ShowTopBar) {
        // The upper bar starts its own height above the screen and slides down to 0.
        m_TopBar = NewBar("OVERLAY_MOVIE_T", topHeight, animate ? -topHeight : 0.0f);
        m_OverlayNode->AddChild(m_TopBar);
        if (animate)
            m_TopBar->AddModifier(new Qor2::ModifierLocationLine(kBarMoveMs, 0.0f, 0.0f, false, kEaseInOut), true);
    }
    if (!m_BottomBar && m_ShowBottomBar) {
        // With a bar of 80 the lower one rests at 600 - 80 = 520, and slides there from 600 when
        // animated.
        const float rest = kScreenHeight - bottomHeight;
        m_BottomBar = NewBar("OVERLAY_MOVIE_B", bottomHeight, animate ? kScreenHeight : rest);
        m_OverlayNode->AddChild(m_BottomBar);
        if (animate)
            m_BottomBar->AddModifier(new Qor2::ModifierLocationLine(kBarMoveMs, 0.0f, rest, false, kEaseInOut), true);
    }
    if (!animate)
        SetMenuButtonInput(false);
}

// Lets go of both bars at once, even if they still need a second to slide out. New bars can
// therefore be shown while the old ones are leaving.
void SceneGame::HideBars(bool animate)
{
    // Leaving out a bar holds until the next hide; afterwards both are shown again by default.
    m_ShowTopBar = true;
    m_ShowBottomBar = true;
    const bool playing = m_Playing;
    // Goes over the addresses of the two members, so that each can be cleared in the loop.
    for (Qor2::Sprite** slot : { &m_TopBar, &m_BottomBar }) {
        Qor2::Sprite* bar = *slot;
        if (!bar)
            continue;
        if (animate) {
            // The upper bar leaves by its own height above the screen, the lower one to y 600,
            // just below it.
            const float outY = slot == &m_TopBar ? -bar->GetHeight() : kScreenHeight;
            AppendModifier(
                *bar, new Qor2::ModifierLocationLine(kBarMoveMs, 0.0f, outY, false, kLinear), Qor2::MODIFIER_BLOCKING);
            // The button follows the play as it stood when the bars went.
            AppendModifier(*bar,
                Qor2::ModifierMethodParam<SceneGame, bool>::Create(this, playing, &SceneGame::SetMenuButtonInput),
                Qor2::MODIFIER_REMOVE_CLIENT);
        } else {
            bar->SetObsolete(true);
        }
        // The old bar may stay in the overlay until its slide ends. Without its name, a search
        // finds the new bar and not this one.
        bar->SetName(std::string());
        *slot = nullptr;
    }
    if (!animate)
        SetMenuButtonInput(playing);
}

// Keeps one cover at a time. An existing one is returned unchanged, so ShowDark after ShowBlack
// leaves the screen black until HideBlack is called.
Qor2::Sprite* SceneGame::NewCover(float alpha, bool fade)
{
    if (m_Cover || !m_OverlayNode)
        return m_Cover;
    m_Cover = new Qor2::Sprite(0.0f, 0.0f, kScreenWidth, kScreenHeight);
    FillBlack(*m_Cover);
    m_OverlayNode->AddChild(m_Cover);
    if (fade) {
        m_Cover->SetAlpha(0.0f);
        m_Cover->AddModifier(new Qor2::ModifierAlpha(0.0f, alpha, kCoverFadeMs), true);
    } else {
        m_Cover->SetAlpha(alpha);
    }
    return m_Cover;
}

void SceneGame::ShowBlack(bool fade)
{
    NewCover(1.0f, fade);
}

void SceneGame::ShowDark(bool fade)
{
    NewCover(kDarkAlpha, fade);
}

void SceneGame::HideBlack(bool fade)
{
    if (!m_Cover)
        return;
    // When fading, the sprite removes itself at the end of the fade. m_Cover is cleared right away
    // in both cases, so a new cover can be made in the meantime.
    if (fade)
        AppendModifier(*m_Cover, new Qor2::ModifierAlpha(0.0f, kCoverFadeMs), Qor2::MODIFIER_REMOVE_CLIENT);
    else
        m_Cover->SetObsolete(true);
    m_Cover = nullptr;
}

void SceneGame::StartSnowStormOverlay()
{
    if (m_SnowStormOverlay || !m_OverlayNode)
        return;
    m_SnowStormOverlay = new Qor2::Sprite(0.0f, 0.0f, kScreenWidth, kScreenHeight);
    FillShape(*m_SnowStormOverlay, kOpaqueWhite);
    m_SnowStormOverlay->SetAlpha(kSnowLow);
    m_OverlayNode->AddChild(m_SnowStormOverlay);
    // The first rise from 0.4 to 0.6. The step appended after it starts the swinging, which goes
    // on by itself.
    AppendModifier(*m_SnowStormOverlay, new Qor2::ModifierAlpha(kSnowLow, kSnowHigh, m_SnowStormFadeTime),
        Qor2::MODIFIER_BLOCKING);
    AppendStep(*m_SnowStormOverlay, this, &SceneGame::SwingSnowStorm);
}

// Runs at the end of each fade and appends the next one together with itself, so the overlay
// swings until FinishSnowStormOverlay removes the modifiers.
void SceneGame::SwingSnowStorm()
{
    if (!m_SnowStormOverlay)
        return;
    // 0.5 lies between the two resting values: after a rise the alpha is 0.6 and it goes down,
    // after a fall it is 0.4 and it goes up.
    const bool high = m_SnowStormOverlay->GetAlpha() > 0.5f;
    AppendModifier(*m_SnowStormOverlay,
        new Qor2::ModifierAlpha(high ? kSnowHigh : kSnowLow, high ? kSnowLow : kSnowHigh, m_SnowStormFadeTime),
        Qor2::MODIFIER_BLOCKING);
    AppendStep(*m_SnowStormOverlay, this, &SceneGame::SwingSnowStorm);
}

void SceneGame::FinishSnowStormOverlay()
{
    if (!m_SnowStormOverlay)
        return;
    // Takes the pending swing step away too, so nothing more is appended to a sprite that is about
    // to go.
    m_SnowStormOverlay->RemoveModifiers();
    m_SnowStormOverlay->SetObsolete(true);
    m_SnowStormOverlay = nullptr;
}

void SceneGame::QFadeToBlack()
{
    // The same length serves as the fade's time and the task's duration; change both together, or
    // the task no longer covers its fade.
    QueueTask(new FunctionTask([this] { ShowBlack(true); }, kCoverFadeMs));
}

void SceneGame::QFadeToDark()
{
    QueueTask(new FunctionTask([this] { ShowDark(true); }, kCoverFadeMs));
}

void SceneGame::QFadeOutBlack()
{
    QueueTask(new FunctionTask([this] { HideBlack(true); }, kCoverFadeMs));
}

void SceneGame::QShowBars(bool animate)
{
    QueueTask(new FunctionTask([this, animate] { ShowBars(animate); }));
}

void SceneGame::QHideBars(bool animate)
{
    // The value of animate is fixed now, but HideBars reads the bars and m_Playing when the task
    // runs.
    QueueTask(new FunctionTask([this, animate] { HideBars(animate); }));
}

void SceneGame::QStartGame()
{
    // StartGame is chosen by the scene's real type at run time, so the introductory scene opens
    // its own restaurant here.
    QueueTask(new FunctionTask([this] { StartGame(); }));
}

void SceneGame::QFinishGame()
{
    QueueTask(new FunctionTask([this] { FinishGame(); }));
}
