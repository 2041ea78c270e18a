/*
 * Handles the buttons of the in-game menu. Each handler is static and first turns its void target
 * back into the menu, doing nothing if that fails. Help and settings open as dialogs on the host
 * scene, while quit and map put a yes/no question there whose yes is a method of the running
 * SceneGame. The menu is not closed by any of these four; resume closes it, through the game scene
 * when a day is running.
 */
#include "game/scenes/DialogMenu.h"

#include "engine/core/GameText.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/gui/Button.h"
#include "engine/gui/SceneManager.h"
#include "game/scenes/SceneGame.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/CareerKeys.h"
#include "game/scenes/CurrentGameScene.h"
#include "game/shell/DialogYesNo.h"

#include <string>

namespace {

constexpr const char* kHelpDefinition = "DIALOG_HELP";
constexpr const char* kSettingsDefinition = "DIALOG_SETTINGS";

} // namespace

DialogMenu::DialogMenu(
    const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager)
    : DialogBrunchley(node, sceneManager)
{
    BindButtons({ { "BUTTON_HOWTOPLAY", &OnHowToPlay }, { "BUTTON_SETTINGS", &OnSettings }, { "BUTTON_QUIT", &OnQuit },
        { "BUTTON_MAP", &OnMap }, { "BUTTON_RESUME", &OnResume } });
    // Without a player the introductory restaurant cannot be told, and the map button keeps its
    // place.
    const BrunchleyPlayer* player = GetCurrentPlayer();
    if (player && player->GetCurrentRestaurantIndex() == kIntroRestaurantIdx)
        CloseMapGap();
}

bool DialogMenu::Activate()
{
    const bool centred = DialogBrunchley::Activate();
    FadeIn();
    return centred;
}

void DialogMenu::CloseMapGap()
{
    Qor2::GameNode* howToPlay = FindChild("BUTTON_HOWTOPLAY", true);
    Qor2::GameNode* settings = FindChild("BUTTON_SETTINGS", true);
    Qor2::GameNode* quit = FindChild("BUTTON_QUIT", true);
    // Enabling needs a Button, while the others are only moved; a BUTTON_MAP of another type
    // therefore counts as missing.
    auto* map = dynamic_cast<Qor2::Button*>(FindChild("BUTTON_MAP", true));
    Qor2::GameNode* resume = FindChild("BUTTON_RESUME", true);
    if (!howToPlay || !settings || !quit || !map || !resume) {
        Qor2::DebugPrintf("Dialog %s: a menu button is missing; the menu keeps its layout.\n", GetName().c_str());
        // The map button goes even when the others cannot be spread, since there is no map to
        // return to in either case.
        if (map) {
            map->SetEnabled(false);
            map->SetVisible(false);
        }
        return;
    }
    map->SetEnabled(false);
    map->SetVisible(false);
    // Each button moves half-way down to the next one's place.
    const float howToPlayY = howToPlay->GetY();
    const float settingsY = settings->GetY();
    const float quitY = quit->GetY();
    const float mapY = map->GetY();
    const float resumeY = resume->GetY();
    // All five heights were read before the first move, because each step needs its neighbour's
    // old place. Heights 100, 150, 200, 250 (map) and 300 become 125, 175 and 225 for the first
    // three, with resume at 275: four buttons, still 50 apart.
    howToPlay->SetY(howToPlayY + (settingsY - howToPlayY) * 0.5f);
    settings->SetY(settingsY + (quitY - settingsY) * 0.5f);
    quit->SetY(quitY + (mapY - quitY) * 0.5f);
    // Resume moves the other way, up towards the map button's old place.
    resume->SetY(mapY + (resumeY - mapY) * 0.5f);
}

DialogMenu* DialogMenu::FromMenuTarget(void* target)
{
    return dynamic_cast<DialogMenu*>(FromTarget(target));
}

Qor2::Scene* DialogMenu::HostScene() const
{
    if (SceneGame* game = GetCurrentGameScene())
        return game;
    // The walk starts at the parent and takes the nearest scene above the menu.
    for (Qor2::GameNode* node = GetParent(); node; node = node->GetParent()) {
        if (auto* scene = dynamic_cast<Qor2::Scene*>(node))
            return scene;
    }
    // The last resort, for a menu that hangs under no scene; null when there is no scene manager.
    const boost::shared_ptr<Qor2::SceneManager> scenes = GetSceneManager();
    return scenes ? scenes->GetCurrentScene() : nullptr;
}

void DialogMenu::OpenOver(const char* definition)
{
    Qor2::Scene* scene = HostScene();
    // The dialog is added to the host scene and not to the menu, which stays open.
    if (Qor2::Dialog* dialog = OpenDialogOn(scene, definition, std::string(), false))
        scene->AddAndActivate(dialog, scene);
}

void DialogMenu::Ask(const char* question)
{
    Qor2::Scene* scene = HostScene();
    // Yes leaves the running day; no (and yes without a day) closes the
    // question and the menu stays.
    SceneGame* game = GetCurrentGameScene();
    Function yes = &SceneGame::OnGoToInterstitial;
    // Made a std::string to compare the characters; two plain pointers would compare addresses.
    // The stop question leads to OnMenuStop, any other question to OnGoToInterstitial.
    if (question == std::string(kStopQuestion))
        yes = &SceneGame::OnMenuStop;
    DialogYesNo* dialog = DialogYesNo::ShowYesNo(scene, question, kQuestionHeader, Qor2::GetText(question),
        game ? static_cast<Qor2::GameNode*>(game) : nullptr, game ? yes : nullptr, nullptr, nullptr);
    if (dialog)
        scene->AddAndActivate(dialog, scene);
}

int32_t DialogMenu::OnHowToPlay(void* menu, void*)
{
    if (DialogMenu* self = FromMenuTarget(menu))
        self->OpenOver(kHelpDefinition);
    return 0;
}

int32_t DialogMenu::OnSettings(void* menu, void*)
{
    if (DialogMenu* self = FromMenuTarget(menu))
        self->OpenOver(kSettingsDefinition);
    return 0;
}

int32_t DialogMenu::OnQuit(void* menu, void*)
{
    if (DialogMenu* self = FromMenuTarget(menu))
        self->Ask(kStopQuestion);
    return 0;
}

int32_t DialogMenu::OnMap(void* menu, void*)
{
    if (DialogMenu* self = FromMenuTarget(menu))
        self->Ask(kMapQuestion);
    return 0;
}

int32_t DialogMenu::OnResume(void* menu, void*)
{
    DialogMenu* self = FromMenuTarget(menu);
    if (!self)
        return 0;
    // The running day goes on once the menu has gone.
    if (SceneGame* game = GetCurrentGameScene()) {
        // The method is set before the fade-out so that it is in place when the menu closes; its
        // target is the game scene, as OnDialogClosed belongs to that.
        self->SetMethod(static_cast<Qor2::GameNode*>(game), &SceneGame::OnDialogClosed);
        self->FadeOutAndClose();
        return 0;
    }
    // With no day to continue, the menu closes itself with the target it was given.
    return CloseSelf(menu, nullptr);
}

Qor2::BaseObject* DialogMenu::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new DialogMenu(node, Qor2::GetApplicationSceneManager());
}
