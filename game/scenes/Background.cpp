/*
 * Shows one restaurant's picture and lets that restaurant's script put objects on it. Control runs
 * both ways: Initialize and SimpleAnimation call into the script, and OnCommand turns the script's
 * words into calls on the map screen or on this node. SetScene must have been called before the
 * commands that need the screen have an effect.
 */
#include "game/scenes/Background.h"

#include "engine/core/NumberText.h"
#include "engine/graphics/Image.h"
#include "game/scenes/MapScriptCalls.h"
#include "game/scenes/SceneDataLookup.h"
#include "game/scenes/SceneInterstitial.h"

Background::Background(const boost::shared_ptr<Qor2::PropertyNode>& node)
    : Qor2::Sprite(node)
{
}

Background::~Background() = default;

void Background::ShowPicture(int32_t restaurant)
{
    // A missing image leaves the former picture up, yet the children are still dropped and the
    // restaurant still changes.
    if (const auto image = FindSceneImage("BACKGROUND" + Qor2::IntToString(restaurant), SceneInterstitial::kSection))
        SetResourceImage(image);
    RemoveAllChildren();
    m_Restaurant = restaurant;
}

void Background::Initialize(int32_t restaurant)
{
    if (restaurant == m_Restaurant)
        return;
    ShowPicture(restaurant);
    CallRestaurantScript(restaurant, "initialize");
}

void Background::SimpleAnimation(int32_t restaurant)
{
    CallRestaurantScript(restaurant, "simpleAnimation");
}

void Background::OnCommand(const std::string& command, const boost::shared_ptr<Qor2::PropertyNode>&)
{
    if (command == "updateObjects") {
        if (m_Scene)
            m_Scene->ShowSelectedRestaurant();
    } else if (command == "play") {
        if (m_Scene)
            m_Scene->StartDay(true);
    } else if (command == "updateBackground") {
        if (!m_Scene)
            return;
        const int32_t restaurant = m_Scene->GetShownRestaurant();
        // Unlike Initialize, this reloads even when the restaurant is already shown.
        ShowPicture(restaurant);
        CallRestaurantScript(restaurant, "initialize", this);
    } else if (command == "clear") {
        RemoveAllChildren();
    } else if (command == "updateLayout") {
        if (m_Scene)
            m_Scene->LayoutButtons();
    } else if (command == "enableInput") {
        if (m_Scene)
            m_Scene->SetClickableState(true);
    }
}

Qor2::BaseObject* Background::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new Background(node);
}
