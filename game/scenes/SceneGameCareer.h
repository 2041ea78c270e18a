#pragma once
#include "engine/core/Factory.h"
#include "game/scenes/GameHud.h"
#include "game/scenes/SceneGame.h"

#include <boost/shared_ptr.hpp>

class B2Person;
class EndLevelInfo;

namespace Qor2 {
class Dialog;
}

// The playing scene of a career day ("SCENE_GAME_CAREER"): the day opens
// after its start sign, its clock runs while the restaurant is open and no
// cut-scene plays, closes the restaurant and warns before; the money meets
// its targets with feedback; the day's end records the result in the
// profile, saves it and goes to the map, or plays the career's finale.
class SceneGameCareer : public SceneGame {
public:
    SceneGameCareer(
        const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager);
    ~SceneGameCareer() override;

    // The day's play, then the clock.
    void Update(int32_t elapsedMs) override;
    // Starts the day, then the map's last record goes.
    bool Activate() override;
    // The HUD empty again; the finale's nodes go.
    void Deactivate() override;
    // The playing scene's components, then the HUD.
    void CreateComponents() override;
    // The day's money (never below 0) and tips, the ticker and bar, and the
    // targets' feedback: reached (target first) and lost again.
    void AddMoney(int32_t amount, bool isTip) override;
    bool IsCareerDay() const override { return true; }
    // The HUD afresh around the playing scene's start of the day.
    void StartDay() override;
    // The script starts the game: the day-start sign, which opens the
    // restaurant when it has gone.
    void StartGame() override;
    // The restaurant opens: the level runs and takes input, play is on,
    // "onDayBegin".
    void OnStoreOpens();
    // The day is over: its result goes into the profile, the players are
    // saved and the interstitial leads to the map, or after the last day won
    // the finale plays. The finale's own day end shows the closing label.
    void EndDay(bool byCheat) override;
    // The settings changed the difficulty: the dialog closes and the day
    // starts over.
    void RestartDay(Qor2::Dialog* dialog);

    // Marks the level started and shows the sign that opens the restaurant.
    void ShowDayStartSign(Level* level);
    // The sign of the closed restaurant.
    void ShowClosedSign();
    // The career's finale after its last day, a chain of steps each started
    // by the end of the one before (SceneGameCareerFinale.cpp): the camera
    // pans up to the outro pictures, the firework show of the trophies
    // hands over to the credits, the guest's visit ends in a black screen
    // and the day's end, which shows the closing label.
    void PlayFinale();
    void StartFireworks();
    // The show's handler: the guest's visit follows.
    static int32_t OnFireworksFinished(void* scene, void* sender);
    // Without the guest among the day's people only the black cover and the
    // day's end are queued.
    void PlayGuestVisit();
    // The closing label, then the main menu.
    void ShowContinued();

    const GameHud& GetHud() const { return m_Hud; }
    bool IsTargetReached() const { return m_TargetReached; }
    bool IsExpertReached() const { return m_ExpertReached; }
    bool IsFinaleShown() const { return m_FinaleShown; }
    void SetFinaleShown(bool shown) { m_FinaleShown = shown; }
    // The record of the last day that ended, also handed to the map.
    const boost::shared_ptr<EndLevelInfo>& GetEndLevelInfo() const { return m_EndLevelInfo; }

    // The node of the sign groups' first piece.
    static constexpr const char* kStartsSign = "STARTS_SIGN";
    // The finale's guest, by the base name of its pictures.
    static constexpr const char* kFinaleGuest = "INGAME_PERSON_VELVO";
    // The finale's nodes, which go when the scene leaves, also halfway.
    static constexpr const char* kFinaleNodes[]
        = { "OUTRO_0", "OUTRO_1", "OUTRO_RAD", "OUTRO_BACK", "OUTRO_HAMBURGER", "FIREWORKS", "LABEL_CONTINUED" };

    // Made from the scene definition, with the application's scene manager.
    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    void RunClock();
    void GlowClockFrame(int32_t warning, int32_t closing);
    void CheckTargets(int32_t money, int32_t target, int32_t expert);
    void CelebrateTarget(Qor2::Label* label, Qor2::Sprite* marker, const char* text, const char* sound);
    // Writes the won or lost day into the profile.
    void RecordDay(bool won, int32_t money, int32_t target, int32_t expert);
    // The finale's guest visit on the level's tasks, one after the other.
    void QueueGuestVisit(B2Person& guest, Qor2::Sprite& hamburger);
    // The sign's group of pieces, pulled off at its end; null without an
    // overlay to show it in.
    Qor2::Sprite* ShowSign(SceneGame& scene, const char* textImage, bool dayStart);

    GameHud m_Hud;
    bool m_TargetReached = false;
    bool m_ExpertReached = false;
    bool m_FinaleShown = false;
    boost::shared_ptr<EndLevelInfo> m_EndLevelInfo;
};

// The career scene while it exists (the scene manager owns it).
extern SceneGameCareer* g_SceneGameCareer;
