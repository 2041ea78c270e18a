// The career's finale as the program plays it over the sample data: the
// last day of the last restaurant won, the pan up to the outro pictures, the
// firework show with the credits, the guest's visit and the closing label on
// the way to the main menu.
#include "tests/game/scenes/CareerRunTestSupport.h"
#include "tests/support/RowNames.h"
#include "tests/support/game/PlayingDay.h"

#include "engine/gui/SceneTransition.h"
#include "engine/scene/Sprite.h"
#include "game/scenes/FireworksShow.h"
#include "game/script/ScriptManager.h"
#include "game/service/B2Person.h"
#include "game/shell/BrunchleyTrophyManager.h"
#include "game/service/PeopleManager.h"
#include "game/shell/Trophy.h"
#include "game/world/B2Task.h"
#include "game/world/B2TaskManager.h"
#include "game/shell/Credits.h"
#include "game/shell/DialogYesNo.h"
#include "game/world/GridNode.h"
#include "game/world/Level.h"
#include "game/world/MessageTask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

// Long enough for the pan, the show with its credits, the visit and the label.
constexpr int32_t kFinaleMs = 120000;

const std::vector<std::string> kGuestLines
    = { "TEXT_RESTAURANT4_DAY9_1000", "TEXT_RESTAURANT4_DAY9_1001", "TEXT_RESTAURANT4_DAY9_1002" };

class CareerFinale : public CareerRunTesting::CareerRun {
protected:
    std::set<std::string> Commands() const override
    {
        std::set<std::string> commands = CareerRun::Commands();
        commands.insert("particlemanager");
        return commands;
    }

    void TearDown() override
    {
        show = nullptr;
        CareerRun::TearDown();
    }

    // The career's last day, furthest reached, open and playing.
    void PlayLastDay()
    {
        BrunchleyPlayer& player = *GetCurrentPlayer();
        player.SetCurrentRestaurantIndex(4);
        player.SetCurrentDayIndex(9);
        player.m_LastRestaurantIdx = 4;
        player.m_LastDayIdx = 9;
        ASSERT_NO_FATAL_FAILURE(Enter(career));
        ASSERT_TRUE(RunUntil([this] { return career->IsPlaying(); }, 5000)) << m_Log;
        Frame(50);
    }

    static void Award(const char* name) { GetCurrentPlayer()->GetTrophyManager()->FindTrophy(name)->SetAwarded(true); }

    static B2Person* Guest() { return TestSupport::FindDayPerson(SceneGameCareer::kFinaleGuest); }

    // The speech balloon shown now; null for none.
    static MessageTask* Saying()
    {
        if (!g_TaskManager)
            return nullptr;
        for (const auto& task : g_TaskManager->GetActiveTasks()) {
            auto* message = dynamic_cast<MessageTask*>(task.get());
            if (message && message->GetBalloon() && message->GetBalloon()->IsVisible())
                return message;
        }
        return nullptr;
    }

    // Runs on as a player would, clicking each speech balloon away once;
    // keeps the firework show once it is there.
    bool PlayUntil(const std::function<bool()>& condition, int32_t maxMs = kFinaleMs)
    {
        return RunUntil(
            [&] {
                if (!show)
                    show = dynamic_cast<FireworksShow*>(career->FindChild("FIREWORKS", true));
                for (Qor2::GameNode* child = show ? show->GetFirstChild() : nullptr; child;
                     child = child->GetNextSibling())
                    creditsShown = creditsShown || (dynamic_cast<Credits*>(child) && child->IsVisible());
                MessageTask* message = Saying();
                if (message && message != answered) {
                    answered = message;
                    said.push_back(message->GetTextKey());
                    // As the window delivers it: through the input handler,
                    // at once, while the balloon still fades in.
                    ClickOn(*message->GetBalloon());
                }
                // The main menu's pictures load on their own thread, which
                // the fake clock does not wait for.
                if (dynamic_cast<Qor2::SceneTransition*>(Current()))
                    game->GetResourceManager()->WaitForLoading();
                return condition();
            },
            maxMs);
    }

    std::set<std::string> Rockets() const
    {
        std::set<std::string> rockets;
        if (show) {
            for (const auto& trail : show->GetTrailEffects())
                rockets.insert(trail.first);
        }
        return rockets;
    }

    Qor2::SmartPtr<FireworksShow> show;
    const MessageTask* answered = nullptr;
    bool creditsShown = false;
    std::vector<std::string> said;
};

TEST_F(CareerFinale, TheLastDayWonPlaysPanShowGuestAndLabelToTheMainMenu)
{
    Award("FOUNDLARKSPIREOBJECTS");
    Award("DELIVERIESACCEPTED");
    ASSERT_NO_FATAL_FAILURE(PlayLastDay());
    ASSERT_NE(Guest(), nullptr) << "the day brings the guest: " << m_Log;
    ASSERT_TRUE(g_ScriptManager->CallHook("addScore", 5000)) << m_Log;

    // The day runs to its end: the restaurant closes and the last guest goes.
    ASSERT_TRUE(RunUntil([this] { return career->FindChild("OUTRO_0", true) != nullptr; }, 300000)) << m_Log;
    const boost::shared_ptr<BrunchleyPlayer> saved = SavedPlayer();
    ASSERT_TRUE(saved) << m_Log;
    EXPECT_GE(saved->m_CareerScores[4][9], career->GetLevel()->GetTargetScore());
    // A change that only a later save would write.
    const int32_t savedCredits = saved->m_DecorationCredits;
    GetCurrentPlayer()->m_DecorationCredits = savedCredits + 50;

    // The pan: after 10 s the upper picture stands at the top of the screen.
    auto* upper = dynamic_cast<Qor2::Sprite*>(career->FindChild("OUTRO_1", true));
    ASSERT_NE(upper, nullptr);
    EXPECT_LT(upper->LocalToScreen(0.0f, 0.0f).y, -1.0f) << "above the screen at first";
    auto* wheel = dynamic_cast<Qor2::Sprite*>(career->FindChild("OUTRO_RAD", true));
    ASSERT_NE(wheel, nullptr);
    const float turnedFrom = wheel->GetRotation();
    EXPECT_EQ(career->FindChild("FIREWORKS", true), nullptr);
    ASSERT_TRUE(RunUntil([this] { return career->FindChild("FIREWORKS", true) != nullptr; }, 11000));
    EXPECT_NEAR(upper->LocalToScreen(0.0f, 0.0f).y, 0.0f, 1.0f);
    EXPECT_NE(wheel->GetRotation(), turnedFrom) << "the wheel turns";

    // The show flies both trophies, then the credits run to its handler.
    ASSERT_TRUE(PlayUntil([this] { return career->IsFinaleShown(); })) << m_Log;
    EXPECT_EQ(Rockets(), (std::set<std::string> { "ROCKET_1_1", "ROCKET_17_1" }));
    EXPECT_TRUE(creditsShown);
    EXPECT_EQ(career->FindChild("FIREWORKS", true), nullptr) << "the show has gone";
    EXPECT_NEAR(career->GetComponents()->GetPosition().y, 0.0f, 0.01f) << "the restaurant is back";
    B2Person* guest = Guest();
    ASSERT_NE(guest, nullptr);
    EXPECT_TRUE(guest->IsVisible());
    EXPECT_FALSE(g_PeopleManager->GetNorla()->IsVisible()) << "everybody else is hidden";
    auto* hamburger = dynamic_cast<Qor2::Sprite*>(career->FindChild("OUTRO_HAMBURGER", true));
    ASSERT_NE(hamburger, nullptr);

    // The guest walks to his place, takes the hamburger and has his say.
    ASSERT_TRUE(PlayUntil([this] { return career->FindChild("LABEL_CONTINUED", true) != nullptr; })) << m_Log;
    EXPECT_EQ(said, kGuestLines);
    ASSERT_NE(guest->GetGridNode(), nullptr);
    EXPECT_EQ(22, guest->GetGridNode()->GetGridX());
    EXPECT_EQ(23, guest->GetGridNode()->GetGridY());
    EXPECT_EQ("SAD_HANDS_HAMBURGER", guest->GetAppearance());
    EXPECT_FALSE(hamburger->IsVisible()) << "he has taken it";
    EXPECT_FLOAT_EQ(367.0f, hamburger->GetPosition().y);
    ASSERT_NE(career->GetCover(), nullptr) << "the screen went black";
    ASSERT_TRUE(SavedPlayer());
    EXPECT_EQ(SavedPlayer()->m_DecorationCredits, savedCredits) << "the closing end of the day saves nothing";

    ASSERT_TRUE(PlayUntil([this] { return Current() == g_SceneSelection; })) << m_Log;
}

struct ShortFinaleCase {
    const char* name;
    bool guest;
    bool trophy;
};

class ShortFinale : public CareerFinale, public ::testing::WithParamInterface<ShortFinaleCase> { };

// The day is ended at once, as its last guest's going would end it.
TEST_P(ShortFinale, ReachesTheMainMenu)
{
    const ShortFinaleCase& row = GetParam();
    if (row.trophy)
        Award("CUSTOMERSSERVED");
    ASSERT_NO_FATAL_FAILURE(PlayLastDay());
    if (!row.guest) {
        B2Person* guest = Guest();
        ASSERT_NE(guest, nullptr) << m_Log;
        g_PeopleManager->RemovePerson(guest);
        guest->SetObsolete(true);
    }
    career->AddMoney(2000, false);
    career->GetLevel()->SetDayEnded();
    career->EndDay(false);

    ASSERT_TRUE(PlayUntil([this] { return career->FindChild("LABEL_CONTINUED", true) != nullptr; })) << m_Log;
    EXPECT_EQ(row.trophy ? std::set<std::string> { "ROCKET_8_1" } : std::set<std::string> {}, Rockets());
    EXPECT_EQ(said, row.guest ? kGuestLines : std::vector<std::string> {});
    EXPECT_NE(career->GetCover(), nullptr);
    ASSERT_TRUE(PlayUntil([this] { return Current() == g_SceneSelection; })) << m_Log;
    EXPECT_EQ(row.guest, !LogContains("The finale's guest")) << m_Log;
}

INSTANTIATE_TEST_SUITE_P(CareerFinale, ShortFinale,
    ::testing::Values(
        ShortFinaleCase { "WithoutTheGuest", false, true }, ShortFinaleCase { "WithoutAnAwardedTrophy", true, false }),
    TestSupport::RowsNamedBy(&ShortFinaleCase::name));

} // namespace
