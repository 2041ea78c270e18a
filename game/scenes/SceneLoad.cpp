/*
 * Shows the loading screen while the section of the following scene loads, then plays the title
 * and hands over to that scene. CreateComponents queues the section, and Update polls the loader,
 * moving the progress bar until loading is done and the title intro can start. After that the
 * commands "start_snowflake" and "continue" drive the scene. HasSeenIntro decides both which
 * section is queued and which scene Continue activates, so the two choices must stay in step. The
 * wait cursor is requested once and withdrawn when loading ends or the scene is destroyed.
 */
#include "game/scenes/SceneLoad.h"

#include "engine/core/Application.h"
#include "engine/core/PropertyStore.h"
#include "engine/graphics/GameWindow.h"
#include "engine/media/ParticleEffect.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/ModifierAlpha.h"
#include "engine/gui/SceneManager.h"
#include "engine/scene/Sprite.h"
#include "game/scenes/SceneDataLookup.h"
#include "game/scenes/SceneSelection.h"
#include "game/scenes/SceneSnowflake.h"
#include "game/scenes/StartupScenes.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/GameRandom.h"
#include "game/shell/ModifierChain.h"
#include "platform/Clock.h"

namespace {

constexpr const char* kPartnersFile = "properties/partners.xml";
constexpr int32_t kLoadingFadeTime = 200;

// Only the horizontal hot spot varies; RegisterCursors passes 0 for the vertical one.
struct CursorRow {
    int32_t id;
    const char* image;
    int32_t hotSpotX;
};

// Id 0 shows when nothing else is asked for; 1 for highlighted restaurant
// objects, 2 for buttons. Id 4 has no picture: the system's wait cursor.
const CursorRow kCursors[] = { { 0, "CURSOR_ARROW", 0 }, { 1, "CURSOR_HAND", 6 }, { 2, "CURSOR_HAND", 6 } };

} // namespace

SceneLoad::SceneLoad(
    const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager)
    : SceneBrunchley(node, sceneManager)
    , m_WaitCursor(kWaitCursorId)
{
    m_WaitCursor.SetOwner(this);
}

// Covers a scene that is destroyed before loading has ended; after EndLoadingDisplay the call does
// nothing.
SceneLoad::~SceneLoad()
{
    WithdrawWaitCursor();
}

// Without a player the intro counts as not seen, which leads to the snowflake scene.
bool SceneLoad::HasSeenIntro()
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    return player && player->m_SeenIntro;
}

// Must name the section of the scene that Continue activates for the same answer.
std::string SceneLoad::NextSection()
{
    return HasSeenIntro() ? "sceneselection" : "scenesnowflake";
}

void SceneLoad::CreateComponents()
{
    // The base class goes first, as the sprites looked up below are children of the scene.
    SceneBrunchley::CreateComponents();
    RegisterCursors();
    DiscardSplash();
    CreatePartnerLogos();
    m_LoadingText = FindSprite("LOADING_TEXT");
    m_ProgressBar = FindSprite("PROGRESS_BAR");
    m_ProgressBarEmpty = FindSprite("PROGRESS_BAR_EMPTY");
    // Hidden until the first reading.
    if (m_ProgressBar)
        m_ProgressBar->SetClipRect(m_ProgressBar->GetLeft(), m_ProgressBar->GetTop(), 0.0f, m_ProgressBar->GetHeight());
    if (const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager()) {
        // The bar measures only what this scene queues.
        resources->ClearLoadQueue();
        resources->LoadSection(NextSection());
    }
    m_SpriteFennys = FindSprite("SPRITE_FENNYS");
    m_SpriteBrunchley = FindSprite("SPRITE_BRUNCHLEY");
    m_SpriteNorlas = FindSprite("SPRITE_NORLAS");
    m_SpriteNorlasBack = FindSprite("SPRITE_NORLAS_BACK");
    m_SpriteWintrel = FindSprite("SPRITE_WINTREL");
    m_SpriteCalvor = FindSprite("SPRITE_CALVOR");
    m_SpriteLogo = FindSprite("SPRITE_LOGO");
    // The flag stands for exactly one open request, so running this again does not add a second
    // that WithdrawWaitCursor would never take back.
    if (!m_WaitCursor.IsActive()) {
        m_WaitCursor.SetActiveFlag(true);
        m_WaitCursor.AddRequest();
    }
}

void SceneLoad::RegisterCursors()
{
    const boost::shared_ptr<Qor2::GameWindow> window = Qor2::AppGameWindow();
    if (!window)
        return;
    for (const CursorRow& cursor : kCursors) {
        // A picture that is not found leaves out its own cursor only; the others are still
        // registered.
        if (const boost::shared_ptr<Qor2::Image> image = FindSceneImage(cursor.image, "ingame"))
            window->AddCustomCursor(cursor.id, Qor2::Point_t<int32_t> { cursor.hotSpotX, 0 }, 0, image);
    }
}

void SceneLoad::DiscardSplash()
{
    if (const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager())
        resources->RemoveSection("splash");
    const boost::shared_ptr<Qor2::SceneManager> scenes = Qor2::AppSceneManager();
    if (scenes)
        scenes->RemoveScene(scenes->FindScene("SCENE_SPLASH"));
}

// The logos are optional: without a usable file or a "partners" list the scene simply has none.
void SceneLoad::CreatePartnerLogos()
{
    Qor2::PropertyStore partners;
    if (!partners.IsValidFile(kPartnersFile) || !partners.LoadFile(kPartnersFile, Qor2::ARCHIVE_DEFAULT))
        return;
    // The class name is needed here, because this class's own CreateComponents without parameters
    // hides the base version that takes a list.
    if (const boost::shared_ptr<Qor2::PropertyVector> logos = partners.GetPropertyVector("partners"))
        Qor2::Dialog::CreateComponents(true, logos);
}

Qor2::Sprite* SceneLoad::FindSprite(const char* name) const
{
    return FindSceneChild<Qor2::Sprite>(this, name);
}

void SceneLoad::OnCommand(const std::string& command, const boost::shared_ptr<Qor2::PropertyNode>&)
{
    if (command == "continue")
        Continue();
    else if (command == "start_snowflake")
        StartSnowflake();
}

// Goes through three states, tested latest first: the snowflake in flight, the title running, and
// loading. Only the last one polls the loader.
void SceneLoad::Update(int32_t)
{
    if (m_SnowflakeFlying) {
        // Each update moves the emitter to a random x from 0 to 800 at the top edge, so one
        // emitter spreads the snow across that width.
        if (m_SnowEmitter)
            Qor2::SetParticleEmitterPosition(
                m_SnowEmitter, static_cast<float>(GameRandom::Range(0, 800)), 0.0f, true, false);
        return;
    }
    if (m_TitleStarted)
        return;
    const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager();
    // No resource manager counts as loaded, so the title still starts. It also means
    // UpdateProgressBar, called only below this test, can use the manager without checking it.
    if (!resources || resources->IsLoadingDone()) {
        StartTitleIntro();
        // Keeps later updates from starting the title a second time.
        m_TitleStarted = true;
        EndLoadingDisplay();
        return;
    }
    // Gives the loader thread the processor.
    Qor2::Platform::SleepMilliseconds(1);
    UpdateProgressBar();
}

// Measures from the first reading, not from zero, so the bar starts empty even if the loader
// already reports progress. With a first reading of 0.2 and a current one of 0.6, 0.4 of the
// remaining 0.8 is done, and a bar 300 wide shows 150. A negative m_LoadStartProgress means that
// nothing has been read yet.
void SceneLoad::UpdateProgressBar()
{
    const float progress = Qor2::AppResourceManager()->GetLoadProgress();
    if (m_LoadStartProgress < 0.0f)
        m_LoadStartProgress = progress;
    // A first reading of 1 leaves nothing to measure: the bar is full.
    const float rest = 1.0f - m_LoadStartProgress;
    const float fraction = rest > 0.0f ? (progress - m_LoadStartProgress) / rest : 1.0f;
    if (m_ProgressBar) {
        m_ProgressBar->SetClipRect(m_ProgressBar->GetLeft(), m_ProgressBar->GetTop(),
            m_ProgressBar->GetWidth() * fraction, m_ProgressBar->GetHeight());
    }
}

void SceneLoad::EndLoadingDisplay()
{
    for (Qor2::Sprite* sprite : { m_LoadingText, m_ProgressBar, m_ProgressBarEmpty }) {
        if (sprite)
            AppendModifier(*sprite, new Qor2::ModifierAlpha(1.0f, 0.0f, kLoadingFadeTime));
    }
    WithdrawWaitCursor();
    // The whole bar shows while it fades.
    if (m_ProgressBar)
        m_ProgressBar->SetClipArea(nullptr);
}

// Clearing the flag along with the request makes further calls harmless, which the destructor
// relies on.
void SceneLoad::WithdrawWaitCursor()
{
    if (!m_WaitCursor.IsActive())
        return;
    m_WaitCursor.SetActiveFlag(false);
    m_WaitCursor.RemoveRequest();
}

void SceneLoad::Continue()
{
    const boost::shared_ptr<Qor2::SceneManager> scenes = Qor2::AppSceneManager();
    if (!scenes)
        return;
    // The menu is told about the room intro before it is activated, so the flag is already set
    // when the activation runs.
    if (HasSeenIntro()) {
        // The player arrives in the living room as after a day.
        if (auto* menu = dynamic_cast<SceneSelection*>(scenes->FindScene("SCENE_SELECTION")))
            menu->SetPlayRoomIntro(true);
        ActivateSceneByName("SCENE_SELECTION", scenes.get());
        return;
    }
    ActivateSceneByName("SCENE_SNOWFLAKE", scenes.get());
    if (auto* cutScene = dynamic_cast<SceneSnowflake*>(scenes->FindScene("SCENE_SNOWFLAKE"))) {
        // The cut scene takes over the snowflake and emitter already on screen, after its
        // activation. This scene then clears its own pointers and the flying flag, so Update no
        // longer moves an emitter that now belongs to the other scene. If the cut scene is not
        // found, everything stays here.
        cutScene->TakeOver(m_Snowflake, m_SnowEmitter);
        m_Snowflake = nullptr;
        m_SnowEmitter = nullptr;
        m_SnowflakeFlying = false;
    }
}

void SceneLoad::Deactivate()
{
    SceneBrunchley::Deactivate();
    if (const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager())
        resources->UnloadSection("preloading");
}

Qor2::BaseObject* SceneLoad::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new SceneLoad(node, Qor2::GetApplicationSceneManager());
}
