#pragma once
#include "engine/core/Factory.h"
#include "engine/gui/Scene.h"

// The base of the game's full-screen scenes. A game scene keeps the place
// its definition gives it (it is never centred), and closing the window asks
// the player whether to quit instead of closing at once. The object
// factory's type "SceneBrunchley".
class SceneBrunchley : public Qor2::Scene {
public:
    SceneBrunchley(
        const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager);
    ~SceneBrunchley() override;

    // The quit question; the window stays open until the player says yes.
    bool OnCloseRequest() override;

    // Made from the scene definition, with the application's scene manager.
    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };
};
