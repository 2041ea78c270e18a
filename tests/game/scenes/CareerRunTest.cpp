// A new player's first days as the program runs them over the sample data:
// the introductory day into the career, and a career day from its sign to
// the map, with the sounds they play.
#include "tests/game/scenes/WholeDayTestSupport.h"
#include "tests/game/shell/GameDialogTestSupport.h"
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

namespace {

class CareerRun : public GameDialogTesting::GameDialogWithSoundFixture {
protected:
    std::set<std::string> Commands() const override
    {
        std::set<std::string> commands = GameDialogTesting::DialogCommands();
        commands.insert({ "lua", "createscenes" });
        return commands;
    }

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
        UpgradeManager::ReleaseInstance();
        GameDialogWithSoundFixture::TearDown();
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
        const auto send = [this, &spot](int32_t id) {
            game->GetMessageSender()->Send(
                Qor2::Message(id, boost::make_shared<Qor2::MouseMessageData>(0, spot->x, spot->y, false)));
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

TEST_F(CareerRun, AFreshPlayersFirstDayOpensRunsClosesAndIsSavedOnTheWayToTheMap)
{
    ASSERT_NO_FATAL_FAILURE(Enter(career));
    ASSERT_NE(career->GetLevel(), nullptr) << m_Log;
    EXPECT_EQ(1, SignsShown(*career)) << "the day-start sign";
    EXPECT_FALSE(career->IsPlaying());
    ASSERT_TRUE(RunUntil([this] { return career->IsPlaying(); }, 5000)) << "the sign opens the restaurant";
    ASSERT_TRUE(RunUntil([] { return g_PeopleManager && !g_PeopleManager->GetGroups().empty(); }, 10000))
        << "guests come";
    EXPECT_GT(career->GetHud().GetClockHand()->GetRotation(), 0.0f) << "the clock runs";

    // The day's takings, through the script API, past the expert target
    // whatever the unserved guests cost.
    ASSERT_TRUE(g_ScriptManager->CallHook("addScore", 1000)) << m_Log;
    const int32_t closing = career->GetLevel()->GetSpawnInterval() + 5000;
    ASSERT_TRUE(RunUntil([this] { return career->IsClosed(); }, closing + 1000)) << m_Log;
    EXPECT_GE(career->GetDayTime(), closing);
    EXPECT_EQ(1, SignsShown(*career)) << "the closed sign";

    ASSERT_TRUE(RunUntil([this] { return Current() == map; }, 240000)) << "the day ends: " << m_Log;
    const boost::shared_ptr<BrunchleyPlayer> saved = SavedPlayer();
    ASSERT_TRUE(saved) << m_Log;
    EXPECT_GE(saved->m_CareerScores[0][0], 400) << m_Log;
    EXPECT_EQ(2, saved->m_DecorationCredits);
    EXPECT_EQ(0, saved->GetCurrentRestaurantIndex());
    EXPECT_EQ(1, saved->GetCurrentDayIndex());
}

TEST_F(CareerRun, ANewPlayersIntroductoryDayIsTalkedThroughPlayedAndEndsWhenTheFirstGuestHasPaid)
{
    // The profile made at first start, which the heroine asks for a name.
    game->GetPlayerManager()->AddPlayer(boost::make_shared<BrunchleyPlayer>("StartName"));
    game->GetPlayerManager()->SetCurrentPlayer("StartName");
    BrunchleyPlayer& player = *GetCurrentPlayer();
    player.SetCurrentRestaurantIndex(kIntroRestaurantIdx);
    player.SetCurrentDayIndex(0);
    ASSERT_NO_FATAL_FAILURE(Enter(intro));
    ASSERT_NE(intro->GetLevel(), nullptr) << m_Log;
    EXPECT_FALSE(intro->GetMenuButton()->IsEnabled());
    ASSERT_TRUE(RunUntil([this] { return intro->IsPlayingMovie(); }, 5000)) << m_Log;

    // The heroine's questions, answered the way a player does.
    DialogYesNo* question = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            question = Balloon<DialogYesNo>();
            return question && question->GetYesButton() && question->GetYesButton()->IsVisible();
        },
        40000))
        << m_Log;
    EXPECT_FALSE(intro->IsPlaying()) << "the restaurant opens after the talk";
    PressWhenShown(*question->GetYesButton());
    DialogBalloonName* askName = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (askName = Balloon<DialogBalloonName>()) != nullptr; }, 10000)) << m_Log;
    Frames(25);
    for (const char letter : std::string("Mira"))
        Type(static_cast<uint32_t>(letter));
    Frame();
    ASSERT_TRUE(askName->GetOkButton()->IsEnabled());
    PressWhenShown(*askName->GetOkButton());
    EXPECT_EQ("Mira", player.GetName());

    ASSERT_TRUE(RunUntil([this] { return intro->IsPlaying() && !intro->IsPlayingMovie(); }, 20000)) << m_Log;
    EXPECT_EQ(0, intro->GetDayTime()) << "no clock";
    EXPECT_FALSE(intro->GetMenuButton()->IsEnabled());
    const EventBar* lesson = intro->GetHud().GetEventBar();
    ASSERT_TRUE(lesson);
    EXPECT_TRUE(lesson->IsActive()) << "the lesson shows on the event bar";
    EXPECT_FLOAT_EQ(0.0f, lesson->GetProgress());

    // The guest waits at the register until the player has it worked.
    ASSERT_TRUE(RunUntil([&] { return lesson->GetProgress() == 0.5f; }, 30000)) << "the guest comes to pay: " << m_Log;
    Frames(400);
    EXPECT_EQ(intro, Current()) << "the day waits for the player";
    EXPECT_EQ(0, intro->GetLevel()->GetStatistics().m_Score);
    // A click while the heroine speaks only closes her balloon.
    ASSERT_TRUE(RunUntil([] { return g_PeopleManager->GetNorla()->IsIdle(); }, 10000));
    ASSERT_NO_FATAL_FAILURE(ClickTheRegister(*intro->GetLevel()));
    ASSERT_TRUE(RunUntil([&] { return lesson->GetProgress() == 1.0f; }, 20000)) << "the guest pays: " << m_Log;
    EXPECT_EQ(15, intro->GetLevel()->GetStatistics().m_Score);

    ASSERT_TRUE(RunUntil([this] { return Current() == career; }, 20000)) << m_Log;
    EXPECT_EQ(0, player.GetCurrentRestaurantIndex());
    EXPECT_EQ(0, player.GetCurrentDayIndex());
    const boost::shared_ptr<BrunchleyPlayer> saved = SavedPlayer("Mira");
    ASSERT_TRUE(saved) << "the typed name is saved: " << m_Log;
    EXPECT_EQ(0, saved->GetCurrentRestaurantIndex());
    EXPECT_EQ(0, saved->GetCurrentDayIndex());
    EXPECT_FALSE(SavedPlayer("StartName")) << "renamed, not added";
    const boost::shared_ptr<Qor2::ResourceSection> section = game->GetResourceManager()->GetSection("restaurant_intro");
    EXPECT_TRUE(!section || !section->IsLoaded()) << "the introductory restaurant's pictures are let go";
    EXPECT_NE(career->GetLevel(), nullptr) << "day 0 of restaurant 0: " << m_Log;
}

TEST_F(CareerRun, OnTheIntroductoryDayMoneyStaysAtZeroOrMoreWithoutAWordOrASound)
{
    BrunchleyPlayer& player = *GetCurrentPlayer();
    player.SetCurrentRestaurantIndex(kIntroRestaurantIdx);
    player.SetCurrentDayIndex(0);
    ASSERT_NO_FATAL_FAILURE(Enter(intro));
    ASSERT_NE(intro->GetLevel(), nullptr) << m_Log;
    const SoundsHeard heard = SoundsPlayedBy([this] {
        intro->AddMoney(-50, false);
        EXPECT_EQ(0, intro->GetLevel()->GetStatistics().m_Score);
        intro->AddMoney(30, true);
        intro->AddMoney(-40, false);
    });
    EXPECT_EQ(0, intro->GetLevel()->GetStatistics().m_Score);
    EXPECT_EQ(30, intro->GetLevel()->GetStatistics().m_TipsEarned);
    EXPECT_EQ(0, heard.plays);
    for (Qor2::GameNode* child = intro->GetFirstChild(); child; child = child->GetNextSibling())
        EXPECT_EQ(dynamic_cast<Qor2::Label*>(child), nullptr) << "no floater";
}

struct TargetSoundCase {
    const char* name;
    std::vector<int32_t> before;
    int32_t payment;
    int32_t plays;
    std::vector<std::string> sounds;
};

class TargetSounds : public CareerRun, public ::testing::WithParamInterface<TargetSoundCase> { };

// Restaurant 0's first day: target 250, expert target 400.
TEST_P(TargetSounds, EachTargetPassedOrLostIsHeard)
{
    ASSERT_NO_FATAL_FAILURE(Enter(career));
    ASSERT_NE(career->GetLevel(), nullptr) << m_Log;
    ASSERT_EQ(250, career->GetLevel()->GetTargetScore());
    ASSERT_EQ(400, career->GetLevel()->GetExpertScore());
    for (const int32_t amount : GetParam().before)
        career->AddMoney(amount, false);
    const SoundsHeard heard = SoundsPlayedBy([this] { career->AddMoney(GetParam().payment, false); });
    EXPECT_EQ(GetParam().plays, heard.plays);
    EXPECT_EQ(GetParam().sounds, heard.sounds);
}

INSTANTIATE_TEST_SUITE_P(CareerRun, TargetSounds,
    ::testing::Values(TargetSoundCase { "BelowToAboveExpertCelebratesBoth", {}, 450, 2,
                          { "SOUND_EXPERT_TARGET_REACHED", "SOUND_SCORE_TARGET_REACHED" } },
        TargetSoundCase { "AboveExpertToBelowTargetLosesBothAloud", { 450 }, -300, 2, { "SOUND_TARGET_SCORE_LOST" } },
        TargetSoundCase { "AboveExpertToBetweenLosesOne", { 450 }, -100, 1, { "SOUND_TARGET_SCORE_LOST" } },
        TargetSoundCase { "WithinTheTargetsIsQuiet", { 300 }, 50, 0, {} }),
    TestSupport::RowsNamedBy(&TargetSoundCase::name));

} // namespace
