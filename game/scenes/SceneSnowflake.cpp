/*
 * Plays a cut-scene as a chain of steps, each queued as a modifier behind the animations it has to
 * wait for. The chain goes from StartLanding through StartFront, StartSmile, ShowBalloons,
 * FinishSmile and ZoomBackground to GoToGameIntro, and passes from the snowflake's queue to the
 * character's, the balloon's and the zoom container's. A snowflake and a snow emitter can be
 * handed in through TakeOver before Activate; otherwise Activate creates them. Where one node must
 * wait for another, it waits for a particular modifier in the other's queue, so the order in which
 * modifiers are appended matters. Deactivate gives up the snowflake and the emitter, while the
 * character, the balloon and the breath stay for the next run.
 */
#include "game/scenes/SceneSnowflake.h"

#include "engine/core/Application.h"
#include "engine/core/BasicProperties.h"
#include "engine/core/NumberText.h"
#include "engine/core/PropertyTree.h"
#include "engine/graphics/Image.h"
#include "engine/media/ParticleEffect.h"
#include "engine/sound/SoundEnabled.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundStream.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/ModifierAlpha.h"
#include "engine/scene/ModifierDelay.h"
#include "engine/scene/ModifierFrame.h"
#include "engine/scene/ModifierFunction.h"
#include "engine/scene/ModifierLocation.h"
#include "engine/scene/ModifierTransform.h"
#include "engine/scene/ModifierVisible.h"
#include "engine/gui/SceneManager.h"
#include "engine/scene/Sprite.h"
#include "game/scenes/ModifierStep.h"
#include "game/scenes/SceneDataLookup.h"
#include "game/scenes/StartupScenes.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/GameConstants.h"
#include "game/shell/GameRandom.h"
#include "game/shell/ModifierChain.h"
#include "game/shell/ModifierImage.h"
#include "game/shell/MovePaths.h"

namespace {

constexpr int32_t kIntroRestaurant = 99;
constexpr int32_t kBalloonFade = 300;

// A picture and its place inside the zoom container. The positions are unscaled: at a container
// scale of 0.25, the tile at 2040 appears 510 from the container's left edge.
struct Tile {
    const char* image;
    float x;
    float y;
};

// The zoom picture: six tiles of 1020 pixels, three across and two down.
const Tile kZoomTiles[]
    = { { "ZOOM_BG_LT", 0.0f, 0.0f }, { "ZOOM_BG_MT", 1020.0f, 0.0f }, { "ZOOM_BG_RT", 2040.0f, 0.0f },
          { "ZOOM_BG_LB", 0.0f, 1020.0f }, { "ZOOM_BG_MB", 1020.0f, 1020.0f }, { "ZOOM_BG_RB", 2040.0f, 1020.0f } };

boost::shared_ptr<Qor2::Image> SceneImage(const std::string& name)
{
    return FindSceneImage(name, SceneSnowflake::kSection);
}

// Moves the node to an absolute position as part of its queue; setting the position directly would
// take effect at once, ahead of the animations still waiting. Callers pass 0 or 1 ms, so the move
// looks like a jump.
Qor2::Modifier* JumpTo(Qor2::GameNode& node, float x, float y, int32_t ms, uint32_t options = 0)
{
    return AppendModifier(node, new Qor2::ModifierLocationLine(ms, x, y, false, Qor2::EASING_LINEAR), options);
}

// The picture is looked up now, when the change is queued, and shown when its turn comes. If it is
// missing, nothing is queued and the node keeps its old picture.
void ChangeImage(Qor2::GameNode& node, const std::string& name)
{
    if (const boost::shared_ptr<Qor2::Image> image = SceneImage(name))
        AppendModifier(node, new ModifierImage(image));
}

// Gives PlayIntroMusic the signature that ModifierFunction calls; both arguments are unused.
int32_t PlayIntroMusicLater(void*, void*)
{
    SceneSnowflake::PlayIntroMusic();
    return 0;
}

} // namespace

SceneSnowflake::SceneSnowflake(
    const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager)
    : SceneBrunchley(node, sceneManager)
{
}

SceneSnowflake::~SceneSnowflake() = default;

void SceneSnowflake::CreateComponents()
{
    SceneBrunchley::CreateComponents();
    m_Character = new Qor2::Sprite(300.0f, 600.0f, SceneImage("DORVAIN_0_0"));
    m_Character->SetName("DORVAIN");
    // With the anchor at the bottom, frames of different heights stand on the same line at y 600.
    m_Character->SetAnchorPointType(Qor2::ANCHOR_BOTTOM);
    AddChild(m_Character);
    m_Balloon = new Qor2::Sprite(500.0f, 10.0f, SceneImage("DORVAIN_BALLOON_0"));
    m_Balloon->SetName("DORVAIN_BALLOON");
    m_Balloon->SetAlpha(0.0f);
    AddChild(m_Balloon);
    m_Breath = new Qor2::Sprite(0.0f, 0.0f, SceneImage("BREATH_ANIM"));
    m_Breath->SetName("BREATH_ANIM");
    AddChild(m_Breath);
}

// Replaces the snowflake and the emitter and disposes of the former ones. Passing the same node
// again must not dispose of it, hence the comparisons. A null leaves the creation to Activate.
void SceneSnowflake::TakeOver(Qor2::Sprite* snowflake, Qor2::ParticleEffect* emitter)
{
    if (m_Snowflake && m_Snowflake != snowflake)
        m_Snowflake->SetObsolete(true);
    m_Snowflake = snowflake;
    if (m_SnowEmitter && m_SnowEmitter != emitter)
        m_SnowEmitter->SetObsolete(true);
    m_SnowEmitter = emitter;
}

bool SceneSnowflake::Activate()
{
    const bool activated = SceneBrunchley::Activate();
    // Removes what an earlier run left behind. The loop goes over the addresses of the members so
    // that it can clear the pointers as well.
    for (Qor2::Sprite** left : { &m_ZoomContainer, &m_PathOutline }) {
        if (*left)
            (*left)->SetObsolete(true);
        *left = nullptr;
    }
    ShowScenePicture("BACKGROUND");
    m_Breath->SetVisible(false);
    m_Balloon->SetAlpha(0.0f);
    m_Balloon->SetPosition(470.0f, 60.0f);
    if (const boost::shared_ptr<Qor2::Image> balloon = SceneImage("DORVAIN_BALLOON_0"))
        m_Balloon->SetResourceImage(balloon);
    // StartFront moves the character to 400, so a second run has to put it back. The frame call
    // also resets phase and frame number, from which NextCharacterFrame counts.
    m_Character->SetX(300.0f);
    ShowCharacterFrame(0, 0);
    m_Character->SetVisible(false);

    if (!m_Snowflake)
        CreateOwnSnowflake();
    m_Snowflake->SetScale(1.0f);
    // A snowflake that was handed in may still belong to another scene. The landing step goes
    // behind the motion already in its queue, so the landing begins when the flight is over.
    Qor2::GameNode::SetParent(m_Snowflake, this);
    AppendStep(*m_Snowflake, this, &SceneSnowflake::StartLanding);

    // Needed before CreateOwnEmitter, which uses this container as a timer when there is no
    // emitter. It stays empty until ZoomBackground adds the tiles.
    m_ZoomContainer = new Qor2::Sprite(0.0f, 0.0f, 0.0f, 0.0f);
    m_ZoomContainer->SetName("ZOOM_CONTAINER");
    AddChild(m_ZoomContainer);
    if (!m_SnowEmitter)
        CreateOwnEmitter();
    if (m_SnowEmitter)
        Qor2::GameNode::SetParent(m_SnowEmitter, this);
    return activated;
}

void SceneSnowflake::CreateOwnSnowflake()
{
    // Starts above the upper edge and flies along the path by speed, where the landing goes by
    // time. Without the path its queue is empty, and the landing step follows directly.
    m_Snowflake = new Qor2::Sprite(400.0f, -50.0f, FindSceneImage("SNOWFLAKE", "default"));
    m_Snowflake->SetName("SNOWFLAKE");
    m_Snowflake->SetAnchorPointType(Qor2::ANCHOR_CENTER);
    if (const boost::shared_ptr<Qor2::PropertyVector> path = FindStartupVector("SNOWFLAKE_POSITIONS_1"))
        ReadPolygonPath(m_Snowflake, GetConstantFloat("SNOWFLAKE_SPEED"), 0, true, path);
}

void SceneSnowflake::CreateOwnEmitter()
{
    const boost::shared_ptr<Qor2::SoundManager> sound = Qor2::AppSoundManager();
    // Fades from the present volume, so the music doesn't jump before it goes down.
    if (sound && Qor2::g_SoundEnabled && sound->GetCurrentMusic())
        sound->FadeMusic(1000, sound->GetCurrentMusic()->m_CurrentVolume, 0.0f);
    m_SnowEmitter = CreateStartupEffect("PARTICLE_SNOW_INTRO");
    // Without the snow the music still comes in on time.
    Qor2::GameNode& runner = m_SnowEmitter ? static_cast<Qor2::GameNode&>(*m_SnowEmitter) : *m_ZoomContainer;
    // The snow starts after 1400 ms and the music 500 ms later, 1900 ms in all. The fade above
    // takes 1000 ms, so the old music is silent by then.
    AppendDelay(runner, 1400);
    if (m_SnowEmitter)
        AppendModifier(runner, new ModifierStep<Qor2::ParticleEffect>(m_SnowEmitter, &Qor2::ParticleEffect::Play));
    AppendDelay(runner, 500);
    AppendModifier(runner, new Qor2::ModifierFunction("MUSIC_INTRO2", nullptr, &PlayIntroMusicLater));
}

void SceneSnowflake::Update(int32_t)
{
    // A new random x from 0 to 800 at each update spreads the flakes over the width, although
    // there is a single emitter.
    if (m_SnowEmitter)
        Qor2::SetParticleEmitterPosition(
            m_SnowEmitter, static_cast<float>(GameRandom::Range(0, 800)), 0.0f, true, false);
}

// Lets the character's frames, the breath and the snowflake's path run side by side, timed by one
// list of durations. The character's queue leads on to the next step.
void SceneSnowflake::StartLanding()
{
    ShowScenePicture("BACKGROUND_0");
    m_Character->SetVisible(true);
    if (m_SnowEmitter)
        m_SnowEmitter->SetY(-600.0f);
    const std::vector<int32_t> durations = ReadStartupDurations("SNOWFLAKE_LAND_DURATIONS");
    // Returns when the last frame appears, not when it ends: durations of 100, 200 and 300 give
    // 300. The snowflake's path below takes this time, so the flake arrives together with the last
    // frame.
    const int32_t landing = QueueFrameChanges(durations);
    // The puff plays once after the last landing frame.
    if (!m_Character->GetModifiers().empty())
        AppendDelayUntil(*m_Breath, m_Character->GetModifiers().back().Get());
    // The jump blocks the queue, so the puff is in place before it becomes visible; it is hidden
    // again once its frames have played.
    JumpTo(*m_Breath, 434.0f, 236.0f, 0, Qor2::MODIFIER_BLOCKING);
    AppendModifier(*m_Breath, new Qor2::ModifierVisible(Qor2::VISIBLE_SHOW));
    AppendModifier(*m_Breath, new Qor2::ModifierFrame(100, 1, Qor2::FRAME_FORWARD, false), Qor2::MODIFIER_BLOCKING);
    AppendModifier(*m_Breath, new Qor2::ModifierVisible(Qor2::VISIBLE_HIDE));

    // Must follow the breath's setup above, which takes the last modifier in the character's queue
    // as its cue. Appended earlier, this delay would become the cue and the puff would come too
    // late.
    AppendDelay(*m_Character, durations.empty() ? 0 : durations.back());
    AppendStep(*m_Character, this, &SceneSnowflake::StartFront);

    if (const boost::shared_ptr<Qor2::PropertyVector> path = FindStartupVector("SNOWFLAKE_LAND_POSITIONS")) {
        const Qor2::SmartPtr<Qor2::PolygonF> landingPath = ReadPolygonPath(m_Snowflake, 0.0f, landing, false, path);
        const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
        if (constants && constants->GetBoolean("SHOW_POLY") && landingPath)
            ShowLandingPath(*landingPath);
    }
}

void SceneSnowflake::ShowLandingPath(const Qor2::PolygonF& path)
{
    // A debugging aid: the path's area, filled.
    const Qor2::RectF& bounds = path.GetBounds();
    m_PathOutline = new Qor2::Sprite(bounds.x, bounds.y, bounds.width, bounds.height);
    m_PathOutline->SetName("LANDING_PATH");
    FillShape(*m_PathOutline, 0x80FF0000u);
    // A copy is closed and used for clipping, so the path the snowflake is flying along stays
    // open.
    Qor2::SmartPtr<Qor2::PolygonF> area = new Qor2::PolygonF(path);
    area->SetClosed(true);
    m_PathOutline->SetClipArea(area.Get());
    AddChild(m_PathOutline);
}

// Queues a change to the next frame after each duration but the last, whose frame is already
// showing when the changes are done. It returns the time of the last change. The sum saturates, so
// huge durations can't overflow it.
int32_t SceneSnowflake::QueueFrameChanges(const std::vector<int32_t>& durations)
{
    int32_t shown = 0;
    // Written with i + 1 because size() - 1 would wrap around for an empty list.
    for (size_t i = 0; i + 1 < durations.size(); ++i) {
        AppendDelay(*m_Character, durations[i]);
        AppendStep(*m_Character, this, &SceneSnowflake::NextCharacterFrame);
        shown = Qor2::AddSaturated(shown, durations[i]);
    }
    return shown;
}

// Also holds the last frame for its duration, but the returned time leaves that out: 100, 200 and
// 300 fill 600 ms of the queue and return 300.
int32_t SceneSnowflake::QueueCharacterFrames(const std::vector<int32_t>& durations)
{
    const int32_t shown = QueueFrameChanges(durations);
    AppendDelay(*m_Character, durations.empty() ? 0 : durations.back());
    return shown;
}

void SceneSnowflake::StartFront()
{
    m_Breath->SetVisible(false);
    m_Character->SetX(400.0f);
    ShowScenePicture("BACKGROUND_1");
    // Has to come before the frames are queued, as it sets the phase and the number 0 from which
    // they count on.
    ShowCharacterFrame(1, 0);
    if (m_SnowEmitter)
        m_SnowEmitter->SetScale(1.5f);
    m_Snowflake->SetVisible(false);
    QueueCharacterFrames(ReadStartupDurations("DORVIAN_FRONT_DURATIONS"));
    AppendStep(*m_Character, this, &SceneSnowflake::StartSmile);
}

void SceneSnowflake::StartSmile()
{
    ShowScenePicture("BACKGROUND_0");
    ShowCharacterFrame(2, 0);
    if (m_SnowEmitter)
        m_SnowEmitter->SetScale(1.0f);
    m_Snowflake->SetScale(1.2f);
    QueueCharacterFrames(ReadStartupDurations("DORVIAN_SMILING_DURATIONS_1"));
    AppendStep(*m_Character, this, &SceneSnowflake::ShowBalloons);
}

void SceneSnowflake::ShowBalloons()
{
    AppendFade(*m_Balloon, 1.0f, kBalloonFade, Qor2::MODIFIER_BLOCKING);
    AppendDelay(*m_Balloon, 1000);
    AppendFade(*m_Balloon, 0.0f, kBalloonFade, Qor2::MODIFIER_BLOCKING);
    ChangeImage(*m_Balloon, "DORVAIN_BALLOON_1");
    JumpTo(*m_Balloon, 500.0f, 10.0f, 1, Qor2::MODIFIER_BLOCKING);
    AppendDelay(*m_Balloon, 300);
    AppendFade(*m_Balloon, 1.0f, kBalloonFade, Qor2::MODIFIER_BLOCKING);
    AppendStep(*m_Balloon, this, &SceneSnowflake::FinishSmile);
}

// For example, a first list of three durations ended on frame 2, so the first change here shows
// frame 3. The balloon starts to fade when the last frame appears, and the zoom follows that fade
// without waiting for the frame's full duration.
void SceneSnowflake::FinishSmile()
{
    // The frame numbers go on from the first smile's.
    const int32_t smiling = QueueCharacterFrames(ReadStartupDurations("DORVIAN_SMILING_DURATIONS_2"));
    AppendDelay(*m_Balloon, smiling);
    AppendFade(*m_Balloon, 0.0f, kBalloonFade, Qor2::MODIFIER_BLOCKING);
    AppendStep(*m_Balloon, this, &SceneSnowflake::ZoomBackground);
}

void SceneSnowflake::ZoomBackground()
{
    if (BrunchleyPlayer* player = GetCurrentPlayer()) {
        // The profile's day and restaurant are set here, before GoToGameIntro opens the next
        // scene.
        player->SetCurrentDayIndex(0);
        player->SetCurrentRestaurantIndex(kIntroRestaurant);
    }
    // Adding the tiles in this step doesn't double them in a later run, because Activate makes a
    // new container.
    for (const Tile& tile : kZoomTiles)
        m_ZoomContainer->AddChild(new Qor2::Sprite(tile.x, tile.y, SceneImage(tile.image)));
    const float startScale = GetConstantFloat("INTRO_START_SCALE");
    const float halfScale = GetConstantFloat("INTRO_HALF_SCALE");
    const int32_t firstStage = GetConstantInteger("INTRO_SCALE_START_DURATION");
    const int32_t secondStage = GetConstantInteger("INTRO_SCALE_END_DURATION");
    m_ZoomContainer->SetAlpha(GetConstantFloat("INTRO_START_ALPHA"));
    m_ZoomContainer->SetScale(startScale);
    m_ZoomContainer->SetPosition(GetConstantFloat("INTRO_X"), GetConstantFloat("INTRO_Y"));
    if (m_SnowEmitter)
        AppendFade(*m_SnowEmitter, 0.0f, 50);

    AppendDelay(*m_ZoomContainer, GetConstantInteger("INTRO_WAIT"));
    AppendFade(*m_ZoomContainer, 1.0f, 50, Qor2::MODIFIER_BLOCKING);
    // This move doesn't block, so the scaling after it runs at the same time, and both take
    // firstStage. The scaling does block and so marks the end of the first stage.
    AppendModifier(*m_ZoomContainer,
        new Qor2::ModifierLocationLine(firstStage, GetConstantFloat("INTRO_HALF_X"), GetConstantFloat("INTRO_HALF_Y"),
            false, Qor2::EASING_EASE_IN_OUT));
    Qor2::Modifier* firstZoom = AppendModifier(*m_ZoomContainer,
        new Qor2::ModifierScale(Qor2::EASING_EASE_IN_OUT, startScale, halfScale, firstStage), Qor2::MODIFIER_BLOCKING);

    // Above the zoom picture.
    Qor2::GameNode::SetParent(m_Balloon, this);
    // The balloon waits for the first stage, then shows its text: 400 ms pause, 300 in, 2500 hold
    // and 300 out, about 3.5 seconds.
    AppendDelayUntil(*m_Balloon, firstZoom);
    AppendDelay(*m_Balloon, 400);
    ChangeImage(*m_Balloon, "DORVAIN_BALLOON_2");
    JumpTo(*m_Balloon, 400.0f, 50.0f, 1);
    AppendFade(*m_Balloon, 1.0f, kBalloonFade, Qor2::MODIFIER_BLOCKING);
    AppendDelay(*m_Balloon, 2500);
    Qor2::Modifier* lastWords = AppendFade(*m_Balloon, 0.0f, kBalloonFade, Qor2::MODIFIER_BLOCKING);

    // The container in turn waits for the balloon's last fade, which is why the balloon's queue
    // had to be filled first. The second stage then moves and scales together to position 0, 0 and
    // the end scale.
    AppendDelayUntil(*m_ZoomContainer, lastWords);
    AppendModifier(
        *m_ZoomContainer, new Qor2::ModifierLocationLine(secondStage, 0.0f, 0.0f, false, Qor2::EASING_EASE_IN));
    AppendModifier(*m_ZoomContainer,
        new Qor2::ModifierScale(Qor2::EASING_EASE_IN, halfScale, GetConstantFloat("INTRO_END_SCALE"), secondStage),
        Qor2::MODIFIER_BLOCKING);
    AppendDelay(*m_ZoomContainer, 200);
    AppendStep(*m_ZoomContainer, this, &SceneSnowflake::GoToGameIntro);
}

void SceneSnowflake::GoToGameIntro()
{
    if (const boost::shared_ptr<Qor2::SceneManager> scenes = Qor2::AppSceneManager())
        ActivateSceneByName("SCENE_GAME_INTRO", scenes.get());
}

// The character's tag holds the frame number, so the queued steps need no number of their own.
void SceneSnowflake::NextCharacterFrame()
{
    ShowCharacterFrame(m_CharacterPhase, m_Character->GetTag() + 1);
}

// Phase 2 and frame 3 give "DORVAIN_2_3". If that picture is missing the old one stays, but phase
// and number are still stored, so the following frames keep their places.
void SceneSnowflake::ShowCharacterFrame(int32_t phase, int32_t frame)
{
    m_CharacterPhase = phase;
    m_Character->SetTag(frame);
    m_CharacterImage = "DORVAIN_" + std::to_string(phase) + "_" + std::to_string(frame);
    if (const boost::shared_ptr<Qor2::Image> image = SceneImage(m_CharacterImage))
        m_Character->SetResourceImage(image);
}

void SceneSnowflake::ShowScenePicture(const std::string& name)
{
    if (const boost::shared_ptr<Qor2::Image> image = SceneImage(name))
        SetResourceImage(image);
}

void SceneSnowflake::PlayIntroMusic()
{
    const boost::shared_ptr<Qor2::SoundManager> sound = Qor2::AppSoundManager();
    // A fade of length 0 from 1 to 1 brings the volume back to full, which CreateOwnEmitter may
    // have faded to 0.
    if (sound && sound->GetCurrentMusic())
        sound->FadeMusic(0, 1.0f, 1.0f);
    PlayStartupMusic("MUSIC_INTRO2");
}

// Both pointers are cleared after the nodes are marked obsolete, so the next Activate creates new
// ones unless TakeOver supplies them. The section goes last, when the scene no longer needs its
// pictures.
void SceneSnowflake::Deactivate()
{
    SceneBrunchley::Deactivate();
    for (Qor2::GameNode* left :
        { static_cast<Qor2::GameNode*>(m_Snowflake), static_cast<Qor2::GameNode*>(m_SnowEmitter) }) {
        if (left)
            left->SetObsolete(true);
    }
    m_Snowflake = nullptr;
    m_SnowEmitter = nullptr;
    if (const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager())
        resources->UnloadSection(kSection);
}

Qor2::BaseObject* SceneSnowflake::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new SceneSnowflake(node, Qor2::GetApplicationSceneManager());
}
