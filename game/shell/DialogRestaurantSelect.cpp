/*
 * Turns a button press into a switch to the editor scene with a chosen restaurant made current.
 * The constructor binds each numbered button to its own instance of OnRestaurant, which recovers
 * the dialog from the target and calls SelectRestaurant. That method checks for the scene first,
 * then prepares window, renderer, resources and player, and requests the scene before it closes
 * the dialog.
 */
#include "game/shell/DialogRestaurantSelect.h"

#include "engine/core/Application.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/graphics/GameWindow.h"
#include "engine/graphics/Renderer.h"
#include "engine/resources/ResourceManager.h"
#include "engine/gui/SceneManager.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/CareerKeys.h"

DialogRestaurantSelect::DialogRestaurantSelect(
    const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager)
    : DialogBrunchley(node, sceneManager)
{
    BindButtons({ { "BUTTON_CANCEL", &CloseSelf }, { "BUTTON_1", &OnRestaurant<0> }, { "BUTTON_2", &OnRestaurant<1> },
        { "BUTTON_3", &OnRestaurant<2> }, { "BUTTON_4", &OnRestaurant<3> }, { "BUTTON_5", &OnRestaurant<4> },
        { "BUTTON_6", &OnRestaurant<kIntroRestaurantIdx> } });
}

bool DialogRestaurantSelect::Activate()
{
    const bool centred = DialogBrunchley::Activate();
    FadeIn();
    return centred;
}

// A handler receives only its target and the sender, so the restaurant's index is carried in the
// template argument.
template <int32_t Restaurant> int32_t DialogRestaurantSelect::OnRestaurant(void* dialog, void*)
{
    if (auto* self = dynamic_cast<DialogRestaurantSelect*>(FromTarget(dialog)))
        self->SelectRestaurant(Restaurant);
    return 0;
}

void DialogRestaurantSelect::SelectRestaurant(int32_t restaurant)
{
    const boost::shared_ptr<Qor2::SceneManager> scenes = GetSceneManager();
    // This test stands ahead of every change; on failure the dialog also stays open for another
    // choice or a cancel.
    if (!scenes || !scenes->FindScene(m_TargetScene)) {
        Qor2::DebugPrintf("Dialog %s: there is no scene %s to edit restaurant %d in.\n", GetName().c_str(),
            m_TargetScene.c_str(), restaurant);
        return;
    }
    if (const boost::shared_ptr<Qor2::GameWindow> window = Qor2::AppGameWindow()) {
        window->SetSize(kEditorWindowWidth, window->GetHeight());
        window->ApplyWindowRect();
    }
    // The reset follows the resize, so that it meets the window at its new width.
    if (const boost::shared_ptr<Qor2::Renderer> renderer = Qor2::AppRenderer())
        renderer->ResetDevice();
    if (const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager())
        resources->ClearLoadQueue();
    // The career is the one game mode a player has.
    if (BrunchleyPlayer* player = GetCurrentPlayer()) {
        // The index is set first, so the resource section is updated with the new restaurant
        // already current.
        player->SetCurrentRestaurantIndex(restaurant);
        player->UpdateResourceSection();
    }
    // The transition is set before the scene is requested, so that it is in place for this change.
    scenes->SetTransition(kTransition);
    ActivateSceneByName(m_TargetScene, scenes.get());
    CloseSelf(static_cast<Qor2::GameNode*>(this), nullptr);
}

Qor2::BaseObject* DialogRestaurantSelect::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new DialogRestaurantSelect(node, Qor2::GetApplicationSceneManager());
}
