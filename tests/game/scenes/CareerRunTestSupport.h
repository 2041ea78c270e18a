#pragma once
// The program over the sample data with the career scenes made, a player
// "Tester" in memory and saved to the test's folder, and frames on a fake
// clock: the scenes are entered and run as the game runs them.
#include "tests/game/scenes/WholeDayTestSupport.h"
#include "tests/game/shell/GameDialogTestSupport.h"
#include "tests/support/game/PlayingDay.h"
#include "tests/support/RowNames.h"

#include "engine/core/PlayerManager.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourceSection.h"
#include "game/scenes/SceneGameCareer.h"
#include "game/scenes/SceneGameIntro.h"
#include "game/scenes/SceneInterstitial.h"
#include "game/script/ScriptManager.h"
#include "game/service/PeopleManager.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/CareerKeys.h"
#include "game/shell/DSound.h"
#include "game/shell/DialogBalloonName.h"
#include "game/shell/DialogYesNo.h"
#include "game/shell/EventBar.h"
#include "game/shell/GameScenes.h"
#include "game/world/Level.h"
#include "game/world/UpgradeManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <vector>

namespace CareerRunTesting {

class CareerRun : public GameDialogTesting::GameDialogWithSoundFixture {
protected:
    std::set<std::string> Commands() const override { return GameDialogTesting::SceneCommands(); }

    void SetUp() override
    {
        GameDialogWithSoundFixture::SetUp();
        if (HasFatalFailure())
            return;
        game->GetPlayerManager()->AddPlayer(boost::make_shared<BrunchleyPlayer>("Tester"));
        game->GetPlayerManager()->SetCurrentPlayer("Tester");
        career = g_SceneGameCareer;
        intro = dynamic_cast<SceneGameIntro*>(g_SceneGameIntro);
        map = dynamic_cast<SceneInterstitial*>(g_SceneInterstitial);
        ASSERT_TRUE(career && intro && map) << m_Log;
    }

    void TearDown() override
    {
        // The next test starts without the saved players.
        if (game)
            std::filesystem::remove_all(
                std::filesystem::path(game->GetPlayerManager()->GetIndexFileName()).parent_path());
        GameDialogWithSoundFixture::TearDown();
        TestSupport::ReleaseDaySingletons();
    }

    Qor2::Scene* Current() const { return game->GetSceneManager()->GetShownScene(); }

    bool RunUntil(const std::function<bool()>& condition, int32_t maxMs = 60000)
    {
        for (int32_t elapsed = 0; elapsed < maxMs; elapsed += 50) {
            if (condition())
                return true;
            Frame(50);
        }
        return condition();
    }

    void Enter(Qor2::Scene* scene)
    {
        game->GetSceneManager()->SetNextScene(scene);
        ASSERT_TRUE(RunUntil([this, scene] { return Current() == scene; })) << m_Log;
    }

    int32_t SignsShown(const SceneGame& scene) const
    {
        int32_t count = 0;
        for (Qor2::GameNode* child = scene.GetOverlayNode()->GetFirstChild(); child; child = child->GetNextSibling())
            count += !child->IsObsolete() && child->FindChild(SceneGameCareer::kStartsSign, false) ? 1 : 0;
        return count;
    }

    boost::shared_ptr<BrunchleyPlayer> SavedPlayer(const std::string& name = "Tester") const
    {
        Qor2::PlayerManager reader(game->GetPlayerManager()->GetVersion());
        reader.LoadIndex();
        const int32_t index = reader.FindPlayer(name);
        return index < 0 ? nullptr : boost::dynamic_pointer_cast<BrunchleyPlayer>(reader.GetPlayers()[index]);
    }

    // The speech balloon of that kind the playing scene shows, if any.
    template <class Kind> Kind* Balloon() const
    {
        for (Qor2::GameNode* child = Current()->GetFirstChild(); child; child = child->GetNextSibling()) {
            if (auto* balloon = dynamic_cast<Kind*>(child); balloon && !balloon->IsObsolete())
                return balloon;
        }
        return nullptr;
    }

    // The heroine's first question on the introductory day, once its
    // buttons show; null when it does not come.
    DialogYesNo* FirstQuestion()
    {
        DialogYesNo* question = nullptr;
        const bool shown = RunUntil(
            [&] {
                question = Balloon<DialogYesNo>();
                return question && question->GetYesButton() && question->GetYesButton()->IsVisible();
            },
            40000);
        return shown ? question : nullptr;
    }

    // The introductory day entered and its first question answered yes.
    void EnterTheIntroAnsweringYes()
    {
        BrunchleyPlayer& player = *GetCurrentPlayer();
        player.SetCurrentRestaurantIndex(kIntroRestaurantIdx);
        player.SetCurrentDayIndex(0);
        ASSERT_NO_FATAL_FAILURE(Enter(intro));
        DialogYesNo* question = FirstQuestion();
        ASSERT_TRUE(question) << m_Log;
        PressWhenShown(*question->GetYesButton());
    }

    // A balloon's button pressed once the balloon has faded in.
    void PressWhenShown(Qor2::Button& button)
    {
        Frames(25);
        ClickOn(button);
        Frame();
    }

    // The player's click on the register, where the level takes it.
    void ClickTheRegister(const Level& level)
    {
        const WholeDayTesting::ClickAreas areas(level);
        ASSERT_TRUE(g_ObjectManager && g_ObjectManager->GetRegister());
        const auto spot = WholeDayTesting::HighlightSpot(g_ObjectManager->GetRegister()->GetHighlight(), areas);
        ASSERT_TRUE(spot) << "the register takes clicks";
        ClickAt(*spot);
    }

    // The introductory day's guest served until the guest waits to pay: the
    // coffee made, then brought, a click a second while the heroine is idle
    // (a click while she speaks only closes her balloon). The watch sees
    // every frame.
    void ServeTheIntroGuest(
        const EventBar& lesson, const std::function<void()>& watch = [] {})
    {
        ASSERT_NO_FATAL_FAILURE(PlayTheIntroUntil(
            lesson, [&] { return lesson.GetProgress() == 0.5f; }, watch, "the guest is served and waits to pay"));
    }

    // The introductory day played as above until `done` holds.
    void PlayTheIntroUntil(const EventBar& lesson, const std::function<bool()>& done,
        const std::function<void()>& watch, const std::string& what)
    {
        int32_t sinceClick = 0;
        ASSERT_TRUE(RunUntil(
            [&] {
                watch();
                sinceClick += 50;
                if (done())
                    return true;
                const Level* level = intro->GetLevel();
                if (!level || sinceClick < 1000 || !g_PeopleManager->GetNorla()->IsIdle())
                    return false;
                if (const auto click = WholeDayTesting::NextIntroClick(*level, lesson.GetProgress())) {
                    ClickAt(click->at);
                    sinceClick = 0;
                }
                return false;
            },
            60000))
            << what << ": " << m_Log;
    }

    // A click where the level takes it: the pointer comes first.
    void ClickAt(const WholeDayTesting::ScreenPoint& spot)
    {
        const auto send = [this, &spot](int32_t id) {
            game->GetMessageSender()->Send(
                Qor2::Message(id, boost::make_shared<Qor2::MouseMessageData>(0, spot.x, spot.y, false)));
        };
        send(Qor2::MSG_MOUSE_MOVE);
        Frame();
        send(Qor2::MSG_LBUTTON_DOWN);
        send(Qor2::MSG_LBUTTON_UP);
        Frame();
    }

    // The game sounds a step plays, heard on the mixer: each play takes a
    // channel of its own, and the sound keeps the channel of its last play.
    struct SoundsHeard {
        int32_t plays = 0;
        std::vector<std::string> sounds;
    };

    SoundsHeard SoundsPlayedBy(const std::function<void()>& step) const
    {
        const int32_t freeBefore = FreeChannels();
        const std::map<std::string, int32_t> before = SoundChannels();
        step();
        const std::map<std::string, int32_t> after = SoundChannels();
        SoundsHeard heard;
        heard.plays = freeBefore - FreeChannels();
        for (const auto& [name, channel] : after) {
            if (channel != before.at(name))
                heard.sounds.push_back(name);
        }
        return heard;
    }

    SceneGameCareer* career = nullptr;
    SceneGameIntro* intro = nullptr;
    SceneInterstitial* map = nullptr;

private:
    std::map<std::string, int32_t> SoundChannels() const
    {
        std::map<std::string, int32_t> channels;
        const boost::shared_ptr<Qor2::ResourceSection> section = game->GetResourceManager()->GetSection("sound");
        if (!section) {
            ADD_FAILURE() << "the game has no sounds";
            return channels;
        }
        for (const auto& [name, resource] : section->GetResources()) {
            if (const boost::shared_ptr<DSound> sound = FindGameSound(name, "sound"))
                channels[name] = sound->GetChannel();
        }
        return channels;
    }

    // Free channels, found by taking them all with a probe and letting them
    // go again.
    static int32_t FreeChannels()
    {
        const boost::shared_ptr<DSound> probe = FindGameSound("SOUND_CLICK", "sound");
        std::vector<int32_t> taken;
        for (int32_t channel = 0;
             probe && taken.size() < 256u && (channel = probe->Play(false, 1.0f, 0.0f, 1.0f)) >= 0;)
            taken.push_back(channel);
        for (const int32_t channel : taken)
            Qor2::Platform::GetAudioMixer()->StopChannel(channel);
        return static_cast<int32_t>(taken.size());
    }
};

} // namespace CareerRunTesting
