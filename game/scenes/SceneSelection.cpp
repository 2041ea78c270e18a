/*
 * Runs the main menu: it wires the buttons, keeps the fire, its light and the play button moving,
 * and leads to the game or to a dialog. On the first entry it can play an arrival in which the
 * view zooms out and the room's pieces slide into place. m_PlayRoomIntro ties that together:
 * Activate moves the pieces to their starting places, then OnEntered plays the movement and clears
 * the flag. Input is off during the arrival and comes back through a deferred call. The light and
 * the button repeat by queueing a callback that starts the next round.
 */
#include "game/scenes/SceneSelection.h"

#include "engine/core/Application.h"
#include "engine/core/BasicProperties.h"
#include "engine/core/NumberText.h"
#include "engine/core/PlayerManager.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/media/ParticleEffect.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundStream.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/ModifierAlpha.h"
#include "engine/scene/ModifierDelay.h"
#include "engine/scene/ModifierFrame.h"
#include "engine/scene/ModifierFunction.h"
#include "engine/scene/ModifierLocation.h"
#include "engine/scene/ModifierTransform.h"
#include "engine/gui/SceneManager.h"
#include "game/scenes/SceneDataLookup.h"
#include "game/shell/BrunchleyTrophyManager.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/GameRandom.h"
#include "game/shell/GameScenes.h"
#include "game/shell/InGameEffects.h"
#include "game/shell/ModifierChain.h"
#include "game/scenes/QuitQuestion.h"
#include "game/shell/TextFormat.h"
#include "game/world/UpgradeManager.h"

#include <boost/pointer_cast.hpp>

namespace {

constexpr int32_t kFlameFrameTime = 80;
constexpr int32_t kDogFrameTime = 170;
constexpr int32_t kAppearTime = 600;
// Counted after the animated dog's 600 ms fade-in, so its frames start 1000 ms after the zoom. The
// still dog starts fading at 600 and takes 400, so it disappears at that same moment.
constexpr int32_t kDogAnimationWait = 400;
constexpr int32_t kStillDogFadeTime = 400;
// The room seen from close up at the start of the arrival, and where the
// zoom settles (a hair above a third, as the room's picture was made).
constexpr float kBaseStartScale = 8.0f;
constexpr float kBaseStartX = -1258.0f;
constexpr float kBaseStartY = -1240.0f;
constexpr float kBaseEndScale = 0.33334f;
constexpr float kBaseEndX = 0.0f;
constexpr float kBaseEndY = -66.0f;

// The room's pieces, and how far each stands off its place before the arrival.
struct RoomPiece {
    const char* name;
    float dx;
    float dy;
};
// Used twice: PrepareRoomIntro adds these offsets and PlayRoomIntro moves by their negatives, so
// each piece ends where the scene data put it. A tree at x 500 is set to 1100 and slides back to
// 500.
constexpr RoomPiece kRoomPieces[] = { { "CHAIR", -600.0f, 0.0f }, { "TREE", 600.0f, 0.0f },
    { "PRESENTS", 600.0f, 600.0f }, { "CARPET", 0.0f, 100.0f }, { "BEAGLE", 0.0f, 100.0f } };

// The cast through GameNode has to mirror the one made in CreateComponents, since a void pointer
// keeps no type. A target that is not this scene gives null, which the handlers check.
SceneSelection* FromTarget(void* target)
{
    return dynamic_cast<SceneSelection*>(static_cast<Qor2::GameNode*>(target));
}

} // namespace

SceneSelection::SceneSelection(
    const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager)
    : SceneBrunchley(node, sceneManager)
{
}

SceneSelection::~SceneSelection() = default;

void SceneSelection::CreateComponents()
{
    SceneBrunchley::CreateComponents();
    void* self = static_cast<Qor2::GameNode*>(this);
    // Kept in a member because PulsePlayButton returns to it in each round.
    m_PlayButton = FindSceneChild<Qor2::Button>(this, "BUTTON_OK");
    if (m_PlayButton)
        m_PlayButton->SetMethod(self, &SceneSelection::OnPlay);
    const struct {
        const char* name;
        Qor2::iGuiMethod::Function handler;
    } buttons[] = { { "BUTTON_CHANGENAME", &OnChangeName }, { "BUTTON_HOWTOPLAY", &OnHowToPlay },
        { "BUTTON_SETTINGS", &OnSettings }, { "BUTTON_EXIT", &AskToQuit } };
    // A button missing from the scene data is skipped and the others still work.
    for (const auto& button : buttons) {
        if (auto* found = FindSceneChild<Qor2::Button>(this, button.name))
            found->SetMethod(self, button.handler);
    }
    m_Base = FindSceneChild<Qor2::Sprite>(this, "BASE");
    if (auto* flame = FindSceneChild<Qor2::Sprite>(this, "FIREPLACE_FLAME"))
        flame->AddModifier(new Qor2::ModifierFrame(kFlameFrameTime, 0, Qor2::FRAME_FORWARD, false), true);
    // Each of these two calls starts a loop that queues its own next round. The pulse needs
    // m_PlayButton, so it comes after the lookup above.
    FlickerFireplaceLight();
    PulsePlayButton();
}

bool SceneSelection::Activate()
{
    const bool activated = SceneBrunchley::Activate();
    PlayWindowParticles();
    if (Qor2::GameNode* bar = FindChild("GUIBAR", true))
        bar->SetVisible(true);
    // No restaurant is open while the menu shows.
    UpgradeManager::ReleaseInstance();
    PlayMenuMusic();
    UpdatePlayerName();
    // Done on activation, before OnEntered starts the movement, so the room is already in its
    // starting state when the arrival begins.
    if (m_PlayRoomIntro)
        PrepareRoomIntro();
    return activated;
}

void SceneSelection::Deactivate()
{
    SceneBrunchley::Deactivate();
    PlayWindowParticles();
}

void SceneSelection::OnEntered()
{
    SceneBrunchley::OnEntered();
    if (const boost::shared_ptr<Qor2::SceneManager> scenes = Qor2::AppSceneManager()) {
        if (Qor2::Scene* loading = scenes->FindScene("SCENE_LOAD")) {
            // The global pointer is cleared before the scene is removed, so that it doesn't go on
            // pointing at a scene that is gone.
            if (g_SceneLoad == loading)
                g_SceneLoad = nullptr;
            scenes->RemoveScene(loading);
        }
    }
    if (m_PlayRoomIntro)
        PlayRoomIntro();
    // Cleared after the first entry, so coming back to the menu shows the room at rest.
    m_PlayRoomIntro = false;
}

bool SceneSelection::OnCloseRequest()
{
    // A close request can arrive during the arrival, while PlayRoomIntro has input switched off.
    // Input is turned on first so the question can be answered.
    SetClickableState(true);
    AskToQuit(nullptr, nullptr);
    return true;
}

void SceneSelection::PlayWindowParticles()
{
    for (const char* name : { "PARTICLE_WINDOW_L", "PARTICLE_WINDOW_R" }) {
        if (auto* effect = FindSceneChild<Qor2::ParticleEffect>(this, name))
            effect->Play();
    }
}

void SceneSelection::PlayMenuMusic()
{
    const boost::shared_ptr<Qor2::SoundManager> sound = Qor2::AppSoundManager();
    const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager();
    if (!sound || !resources)
        return;
    const auto stream
        = boost::dynamic_pointer_cast<Qor2::SoundStream>(resources->GetResourceData("MUSIC_MAIN", "music"));
    // The cast gives null both for a missing resource and for one that is not a stream. Either way
    // it is reported and the music is left as it was.
    if (!stream) {
        ReportMissingSceneData("The music MUSIC_MAIN of section music");
        return;
    }
    sound->CrossFadeMusic(1.0f, 100, 600, Qor2::kMusicModeLooped, stream);
}

void SceneSelection::UpdatePlayerName()
{
    const boost::shared_ptr<Qor2::PlayerManager> players = Qor2::AppPlayerManager();
    BrunchleyPlayer* player = GetCurrentPlayer();
    // With no player there is no name to show and no trophy manager to ask, so the label keeps its
    // text.
    if (!players || players->GetPlayers().IsEmpty() || !player)
        return;
    if (auto* label = FindSceneChild<Qor2::Label>(this, "LABEL_PLAYER")) {
        const boost::shared_ptr<Qor2::BasicProperties> constants = g_Application->GetBasicProperties();
        const std::string format = constants ? constants->GetString("TEXT_NAME") : std::string();
        label->SetText(FormatTextWithName(format, player->GetName()));
    }
    // Part of the name update, so that after a change of player the popups are started for the
    // trophy manager of the new one.
    if (BrunchleyTrophyManager* trophies = player->GetTrophyManager())
        trophies->StartPopupTask();
}

void SceneSelection::RefreshPlayerName()
{
    // Lets code without a pointer to the menu refresh the name. When the global is null or holds
    // another kind of scene, nothing happens.
    if (auto* menu = dynamic_cast<SceneSelection*>(g_SceneSelection))
        menu->UpdatePlayerName();
}

int32_t SceneSelection::OnPlay(void*, void*)
{
    const boost::shared_ptr<Qor2::SceneManager> scenes = Qor2::AppSceneManager();
    const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager();
    if (!scenes || !resources)
        return 0;
    // Builds the names "interstitial1" to "interstitial4" and unloads each of them before the next
    // scene is chosen.
    for (int32_t i = 1; i <= 4; ++i)
        resources->UnloadSection("interstitial" + Qor2::IntToString(i));
    // Comes before the LoadSection calls below, so that clearing the queue can't drop what they
    // ask for.
    resources->ClearLoadQueue();
    BrunchleyPlayer* player = GetCurrentPlayer();
    // A player who has seen the intro goes to the interstitial with the resource section brought
    // up to date. Without a player, or before the intro has been seen, the cut-scene comes first
    // and the game's section is requested along with it.
    if (player && player->m_SeenIntro) {
        player->UpdateResourceSection();
        scenes->SetTransition("TRANSITION_DEFAULT");
        ActivateSceneByName("SCENE_INTERSTITIAL", scenes.get());
        return 0;
    }
    resources->LoadSection("scenesnowflake");
    resources->LoadSection("scenegame");
    scenes->SetTransition("TRANSITION_DEFAULT");
    ActivateSceneByName("SCENE_SNOWFLAKE", scenes.get());
    return 0;
}

void SceneSelection::OpenMenuDialog(const char* definition)
{
    Qor2::Dialog* dialog = OpenDialog(definition, std::string());
    // A missing definition is reported and the menu simply stays as it is.
    if (!dialog) {
        ReportMissingSceneData(std::string("The dialog ") + definition);
        return;
    }
    AddAndActivate(dialog, this);
    // Drawn above everything on the menu.
    Qor2::GameNode::SetParent(dialog, this);
}

// This and the next two handlers differ just in the dialog they open. They are static because a
// button calls a plain function with the target given to SetMethod.
int32_t SceneSelection::OnChangeName(void* scene, void*)
{
    if (SceneSelection* self = FromTarget(scene))
        self->OpenMenuDialog("DIALOG_PLAYERSELECT");
    return 0;
}

int32_t SceneSelection::OnHowToPlay(void* scene, void*)
{
    if (SceneSelection* self = FromTarget(scene))
        self->OpenMenuDialog("DIALOG_HELP");
    return 0;
}

int32_t SceneSelection::OnSettings(void* scene, void*)
{
    if (SceneSelection* self = FromTarget(scene))
        self->OpenMenuDialog("DIALOG_SETTINGS");
    return 0;
}

int32_t SceneSelection::OnQuitCancelled(void* scene, void*)
{
    SceneSelection* self = FromTarget(scene);
    if (!self)
        return 0;
    // Takes the question away, then gives the menu its input back and ends its suspension, so it
    // carries on where it was.
    self->CloseDialog(self->FindDialog(kQuitQuestionName));
    self->SetClickableState(true);
    self->SetSuspended(false);
    return 0;
}

void SceneSelection::FlickerFireplaceLight()
{
    auto* light = FindSceneChild<Qor2::Sprite>(this, "LAYER_1");
    if (!light)
        return;
    // New numbers in each round keep the fire from looking regular. With a = 23 and b = 40 the
    // light rises to 0.73 in 300 ms; with c = 12 and d = 100 it sinks to 0.12 in 360 ms.
    const int32_t a = GameRandom::Below(30);
    const int32_t b = GameRandom::Below(120);
    const int32_t c = GameRandom::Below(30);
    const int32_t d = GameRandom::Below(120);
    AppendModifier(
        *light, new Qor2::ModifierAlpha(0.5f + static_cast<float>(a) / 100.0f, 260 + b), Qor2::MODIFIER_BLOCKING);
    AppendModifier(*light, new Qor2::ModifierAlpha(static_cast<float>(c) / 100.0f, 260 + d), Qor2::MODIFIER_BLOCKING);
    // Queued behind two blocking fades, so the next round starts when the light has finished
    // sinking.
    light->AddModifier(new Qor2::ModifierFunction("flicker", this, &SceneSelection::OnFlickerDone), true);
}

int32_t SceneSelection::OnFlickerDone(void* scene, void*)
{
    if (auto* self = dynamic_cast<SceneSelection*>(static_cast<Qor2::BaseObject*>(scene)))
        self->FlickerFireplaceLight();
    return 0;
}

void SceneSelection::PulsePlayButton()
{
    // Also the way the loop ends: once the button is found disabled nothing more is queued, and
    // the pulse rests until this method is called again.
    if (!m_PlayButton || !m_PlayButton->IsEnabled())
        return;
    m_PlayButton->AddModifier(new Qor2::ModifierDelay(kPulseWait), true);
    // Two pops in a row make one double beat after each wait; the callback behind them begins the
    // next round.
    AddPopEffect(m_PlayButton, false, false, false);
    AddPopEffect(m_PlayButton, false, false, false);
    m_PlayButton->AddModifier(new Qor2::ModifierFunction("pulse", this, &SceneSelection::OnPulseDone), true);
}

int32_t SceneSelection::OnPulseDone(void* scene, void*)
{
    if (auto* self = dynamic_cast<SceneSelection*>(static_cast<Qor2::BaseObject*>(scene)))
        self->PulsePlayButton();
    return 0;
}

void SceneSelection::PrepareRoomIntro()
{
    for (const char* name : { "GUIBAR", "BEAGLE_SHADOW", "BEAGLE_ANIMATION" }) {
        // Hidden through alpha rather than visibility, because PlayRoomIntro brings these three
        // back by fading them to 1.
        if (auto* node = FindSceneChild<Qor2::Sprite>(this, name))
            node->SetAlpha(0.0f);
    }
    if (m_Base) {
        m_Base->SetScale(kBaseStartScale);
        m_Base->SetPosition(kBaseStartX, kBaseStartY);
    }
    for (const RoomPiece& piece : kRoomPieces) {
        if (auto* node = FindSceneChild<Qor2::Sprite>(this, piece.name))
            node->SetPosition(node->GetX() + piece.dx, node->GetY() + piece.dy);
    }
    // The still dog stands in for the animated one, which was made transparent above, until the
    // zoom is over.
    if (auto* dog = FindSceneChild<Qor2::Sprite>(this, "BEAGLE"))
        dog->SetAlpha(1.0f);
}

void SceneSelection::PlayRoomIntro()
{
    // Each way out of the arrival has to undo this: OnRoomIntroDone does it after the bar's fade,
    // and the branch for a missing bar does it directly.
    SetClickableState(false);
    if (m_Base) {
        // The zoom and the move below share their time and easing, so scale and position stay in
        // step throughout.
        Qor2::ModifierScale* zoom = Qor2::ModifierScale::FromClient(0, kBaseEndScale, kBaseEndScale, kZoomTime);
        zoom->SetEasing(Qor2::EaseFourthRoot);
        m_Base->AddModifier(zoom, true);
        auto* move = new Qor2::ModifierLocationLine(kZoomTime, kBaseEndX, kBaseEndY, false, Qor2::EASING_LINEAR);
        move->SetEasing(Qor2::EaseFourthRoot);
        m_Base->AddModifier(move, true);
    }
    for (const RoomPiece& piece : kRoomPieces) {
        auto* node = FindSceneChild<Qor2::Sprite>(this, piece.name);
        if (!node)
            continue;
        node->AddModifier(new Qor2::ModifierDelay(kPiecesWait), true);
        // Here the line is relative, unlike the base's move to a fixed place, so it takes back
        // exactly the offset added before the arrival.
        node->AddModifier(
            new Qor2::ModifierLocationLine(kPiecesTime, -piece.dx, -piece.dy, true, Qor2::EASING_EASE_OUT), true);
    }
    // The dog comes alive and the bar appears once the zoom is over.
    const auto afterZoom = [this](Qor2::Sprite& node) {
        // Waits for the base's own modifiers. Without a base there is no zoom to wait for, and the
        // fades begin at once.
        if (m_Base)
            node.AddModifier(new Qor2::ModifierDelay(m_Base), true);
    };
    if (auto* animation = FindSceneChild<Qor2::Sprite>(this, "BEAGLE_ANIMATION")) {
        afterZoom(*animation);
        AppendModifier(*animation, new Qor2::ModifierAlpha(1.0f, kAppearTime), Qor2::MODIFIER_BLOCKING);
        animation->AddModifier(new Qor2::ModifierDelay(kDogAnimationWait), true);
        animation->AddModifier(new Qor2::ModifierFrame(kDogFrameTime, 0, Qor2::FRAME_FORWARD, false), true);
    }
    if (auto* shadow = FindSceneChild<Qor2::Sprite>(this, "BEAGLE_SHADOW")) {
        afterZoom(*shadow);
        shadow->AddModifier(new Qor2::ModifierAlpha(1.0f, kAppearTime), true);
    }
    if (auto* dog = FindSceneChild<Qor2::Sprite>(this, "BEAGLE")) {
        afterZoom(*dog);
        dog->AddModifier(new Qor2::ModifierDelay(kAppearTime), true);
        dog->AddModifier(new Qor2::ModifierAlpha(0.0f, kStillDogFadeTime), true);
    }
    auto* bar = FindSceneChild<Qor2::Sprite>(this, "GUIBAR");
    if (!bar) {
        // The callback that restores input hangs on the bar, so without a bar it has to be
        // restored here or the menu would stay dead.
        SetClickableState(true);
        return;
    }
    afterZoom(*bar);
    // Blocking, so that the menu takes clicks again only when the bar is fully visible.
    AppendModifier(*bar, new Qor2::ModifierAlpha(1.0f, kAppearTime), Qor2::MODIFIER_BLOCKING);
    bar->AddModifier(new Qor2::ModifierFunction("menu input", this, &SceneSelection::OnRoomIntroDone), true);
}

int32_t SceneSelection::OnRoomIntroDone(void* scene, void*)
{
    if (auto* self = dynamic_cast<SceneSelection*>(static_cast<Qor2::BaseObject*>(scene)))
        self->SetClickableState(true);
    return 0;
}

Qor2::BaseObject* SceneSelection::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new SceneSelection(node, Qor2::GetApplicationSceneManager());
}
