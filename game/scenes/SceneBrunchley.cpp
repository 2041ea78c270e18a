#include "game/scenes/SceneBrunchley.h"

#include "game/scenes/QuitQuestion.h"

SceneBrunchley::SceneBrunchley(
    const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager)
    : Qor2::Scene(node, sceneManager)
{
    SetAutoCenter(false);
}

SceneBrunchley::~SceneBrunchley() = default;

bool SceneBrunchley::OnCloseRequest()
{
    AskToQuit(nullptr, nullptr);
    return true;
}

Qor2::BaseObject* SceneBrunchley::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new SceneBrunchley(node, Qor2::GetApplicationSceneManager());
}
