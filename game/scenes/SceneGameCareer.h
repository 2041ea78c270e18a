#pragma once
#include "engine/core/Factory.h"
#include "game/scenes/SceneGame.h"

// The playing scene of a career day ("SCENE_GAME_CAREER"): its clock runs
// while the restaurant is open and no cut-scene plays.
class SceneGameCareer : public SceneGame {
public:
    SceneGameCareer(
        const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager);
    ~SceneGameCareer() override;

    void Update(int32_t elapsedMs) override;
    // The day's score (never below 0), and its tips.
    void AddMoney(int32_t amount, bool isTip) override;

    // Made from the scene definition, with the application's scene manager.
    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };
};

// The career scene while it exists (the scene manager owns it).
extern SceneGameCareer* g_SceneGameCareer;
