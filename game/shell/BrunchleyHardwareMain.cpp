#include "game/shell/BrunchleyHardwareMain.h"

#include "engine/core/ObjectFactory.h"
#include "engine/core/PropertyTree.h"
#include "engine/gui/ButtonText.h"
#include "engine/gui/LabelLetters.h"
#include "engine/gui/TypeLabel.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneTransition.h"
#include "game/shell/BrunchleyGameSettings.h"

#include <boost/make_shared.hpp>

BrunchleyHardwareMain::BrunchleyHardwareMain(const std::string& propertiesPath)
    : Qor2::Application(propertiesPath)
{
}

BrunchleyHardwareMain::~BrunchleyHardwareMain() = default;

bool BrunchleyHardwareMain::IsCommandEnabled(const Qor2::PropertyNode& element)
{
    if (element.GetPropertyBool("onlydebug") || element.GetPropertyBool("onlydev"))
        return false;
    return Qor2::Application::IsCommandEnabled(element);
}

std::unique_ptr<Qor2::GameSettings> BrunchleyHardwareMain::CreateGameSettings()
{
    return std::make_unique<BrunchleyGameSettings>();
}

void BrunchleyHardwareMain::RegisterFactories()
{
    Qor2::Application::RegisterFactories();
    // Only the game offers the transitions to its data.
    m_ObjectFactory->RegisterFactory(
        "FadeBlackTransition", boost::make_shared<Qor2::SceneTransitionFadeBlack::_Factory>());
    m_ObjectFactory->RegisterFactory("AlphaTransition", boost::make_shared<Qor2::SceneTransitionAlpha::_Factory>());
    m_ObjectFactory->RegisterFactory("SlideTransition", boost::make_shared<Qor2::SceneTransitionSlide::_Factory>());
    m_ObjectFactory->RegisterFactory("ButtonText", boost::make_shared<Qor2::ButtonText::_Factory>());
    m_ObjectFactory->RegisterFactory("TypeLabel", boost::make_shared<Qor2::TypeLabel::_Factory>());
    m_ObjectFactory->RegisterFactory("LabelLetters", boost::make_shared<Qor2::LabelLetters::_Factory>());
}

void BrunchleyHardwareMain::CreateScenes()
{
    // The first scene shown is the manifest's "activatescene".
    static const char* const kSceneKeys[] = { "SCENE_SPLASH", "SCENE_LOAD", "SCENE_SNOWFLAKE", "SCENE_SELECTION",
        "SCENE_INTERSTITIAL", "SCENE_GAME_CAREER", "SCENE_GAME_INTRO", "SCENE_SHOP", "SCENE_TROPHY" };
    for (const char* key : kSceneKeys)
        m_SceneManager->CreateScene(key, std::string());
}

void StopApplication()
{
    if (g_Application)
        g_Application->StopRunning();
}
