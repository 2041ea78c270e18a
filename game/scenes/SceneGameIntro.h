#pragma once
#include "engine/core/Factory.h"
#include "game/scenes/GameHud.h"
#include "game/scenes/SceneGame.h"

// The playing scene of the introductory day ("SCENE_GAME_INTRO"): the
// career's HUD without a clock or target feedback, the in-game menu button
// kept disabled, the restaurant opened at once by the script; when the
// script finishes the game the player stands at the career's first day and
// the career day follows.
class SceneGameIntro : public SceneGame {
public:
    SceneGameIntro(
        const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager);
    ~SceneGameIntro() override;

    // The day's play; the menu button stays disabled, also after a pause.
    void Update(int32_t elapsedMs) override;
    bool Activate() override;
    void Deactivate() override;
    void CreateComponents() override;
    // The money (never below 0) and tips, without feedback.
    void AddMoney(int32_t amount, bool isTip) override;
    // To the career's first day, saved, then the career scene.
    void EndDay(bool byCheat) override;
    void StartDay() override;
    // The restaurant opens at once: the level runs and takes input.
    void StartGame() override;

    const GameHud& GetHud() const { return m_Hud; }

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    void DisableMenuButton();

    GameHud m_Hud;
};
