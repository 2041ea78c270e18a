#pragma once
#include "engine/core/Factory.h"
#include "game/scenes/SceneGame.h"

#include <boost/shared_ptr.hpp>

class EndLevelInfo;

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
    // The day has started; the restaurant opens at once.
    void StartGame() override;
    // The restaurant opens: the level runs, play is on, "onDayBegin".
    void OnStoreOpens();
    // The day is over: it is cleaned up, play is off and its record is
    // kept. The finished level stops updating, so the day ends once.
    void EndDay(bool byCheat) override;

    // The record of the last day that ended; empty before.
    const boost::shared_ptr<EndLevelInfo>& GetEndLevelInfo() const { return m_EndLevelInfo; }

    // Made from the scene definition, with the application's scene manager.
    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    boost::shared_ptr<EndLevelInfo> m_EndLevelInfo;
};

// The career scene while it exists (the scene manager owns it).
extern SceneGameCareer* g_SceneGameCareer;
