// Every day of the sample campaign, the introduction's and the career's
// fifty, opens from the shipped data and plays a while: nothing it names is
// missing.
#include "tests/game/scenes/CampaignDayList.h"
#include "tests/game/shell/GameDialogTestSupport.h"
#include "tests/support/NodeSearch.h"
#include "tests/support/ScreenAreas.h"
#include "tests/support/game/PlayingDay.h"

#include "engine/graphics/Image.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TaskRender.h"
#include "game/scenes/SceneGameCareer.h"
#include "game/scriptkit/ScriptHooks.h"
#include "game/script/ScriptManager.h"
#include "game/service/Appliance.h"
#include "game/service/Customer.h"
#include "game/service/Entertainer.h"
#include "game/service/PeopleManager.h"
#include "game/service/Product.h"
#include "game/service/Register.h"
#include "game/service/Slot.h"
#include "game/service/Table.h"
#include "game/service/Telephone.h"
#include "game/service/WorkerTray.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/DialogYesNo.h"
#include "game/shell/ProgressBar.h"
#include "game/world/DialogHint.h"
#include "game/shell/GameScenes.h"
#include "game/shell/ResourceLookup.h"
#include "game/world/B2Object.h"
#include "game/world/B2Sprite.h"
#include "game/world/HintManager.h"
#include "game/world/HLObject.h"
#include "game/world/Level.h"
#include "game/service/ObjectManager.h"
#include "game/service/Order.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <luabind/luabind.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <utility>

namespace {

// The game's own words for data it looked for and did not find.
const char* const kMissingDataLines[] = {
    "is missing",
    "There is no",
    "cannot be read",
    "cannot be played",
    "has no node",
    "makes no",
    "no definition",
    "was not loaded",
    "Script error",
    "Script state panic",
    "PeopleDescription",
    "Cookbook",
    "Presets",
    "no texts for hint",
    "names no customer type",
    "The grid has no",
    "The day has no",
};

using NodeSearch::FindAll;
using NodeSearch::FindFirst;
using ScreenAreas::Box;
using ScreenAreas::Whole;
// No sprite's rectangle: one that is off every screen.
constexpr Box kNoBox { -1.0f, -1.0f, -1.0f, -1.0f };

using CampaignDayList::Day;
using CampaignDayList::DayName;
using CampaignDayList::TenDaysOf;

class CampaignDayFixture : public GameDialogTesting::GameDialogFixture {
protected:
    std::set<std::string> Commands() const override { return GameDialogTesting::SceneCommands(); }

    // The hints' keeper lives as long as the game, as it does from the
    // game's start. Nothing here reads what a frame draws: the frames play
    // undrawn.
    void SetUp() override
    {
        GameDialogFixture::SetUp();
        CreateHintManager();
        game->GetRenderTask()->SetEnabled(false);
    }

    void TearDown() override
    {
        GameDialogFixture::TearDown();
        TestSupport::ReleaseDaySingletons();
    }

    // Every game sprite of the level (a person, an object, a product) that
    // found no picture, and every part of one (a chair, a bag, a highlight) left
    // blank.
    static void FindBlankSprites(const Qor2::GameNode& node, std::ostringstream& blanks, bool inGameSprite = false)
    {
        const bool partOfGameSprite = inGameSprite || dynamic_cast<const B2Sprite*>(&node) != nullptr;
        for (const Qor2::GameNode* child = node.GetFirstChild(); child; child = child->GetNextSibling()) {
            if (const auto* game = dynamic_cast<const B2Sprite*>(child)) {
                // A table is drawn by its top and chairs, which are its parts.
                if (!game->GetResourceImage() && !dynamic_cast<const Table*>(game))
                    blanks << " " << typeid(*game).name() << " \"" << game->GetImageName() << "\" of section "
                           << game->GetDefaultSection() << ";";
                if (!game->GetShadow().empty() && !FindImage(game->GetShadow(), "ingame"))
                    blanks << " shadow " << game->GetShadow() << ";";
            } else if (const auto* sprite = dynamic_cast<const Qor2::Sprite*>(child)) {
                // An appliance's slot is a place, drawn only by what lies in
                // it; a guest's mood icon is blank in a plain mood.
                const auto* customer = dynamic_cast<const Customer*>(&node);
                const bool blankByDesign
                    = dynamic_cast<const Slot*>(sprite) || (customer && customer->GetMoodIcon() == sprite);
                if (partOfGameSprite && !sprite->GetResourceImage() && !blankByDesign)
                    blanks << " a part \"" << sprite->GetName() << "\" of a " << typeid(node).name() << ";";
            }
            FindBlankSprites(*child, blanks, partOfGameSprite);
        }
    }

    BrunchleyPlayer& AddPlayer()
    {
        TestSupport::ClearShownMessageBoxes();
        auto player = boost::make_shared<BrunchleyPlayer>("Tester");
        game->GetPlayerManager()->AddPlayer(player);
        game->GetPlayerManager()->SetCurrentPlayer("Tester");
        return *player;
    }

    // No error box and no log line of something the data names and lacks.
    void ExpectNoMissingData() const
    {
        EXPECT_TRUE(TestSupport::ShownMessageBoxes().empty()) << m_Log;
        for (const char* line : kMissingDataLines)
            EXPECT_FALSE(LogContains(line)) << "\"" << line << "\" in:\n" << m_Log;
    }

    static void ExpectEveryPicture(const Level& level)
    {
        std::ostringstream blanks;
        FindBlankSprites(level, blanks);
        EXPECT_EQ(blanks.str(), "") << "pictures not found";
    }

    // Opens the career's day and plays a few hundred frames of 33 ms: the
    // staff walk in, the first guests arrive, order and are seated.
    SceneGameCareer* PlayDay(int32_t restaurant, int32_t day, int32_t frames = 400,
        const std::function<void(BrunchleyPlayer&)>& prepare = {})
    {
        BrunchleyPlayer& player = AddPlayer();
        if (prepare)
            prepare(player);
        player.SetCurrentRestaurantIndex(restaurant);
        player.SetCurrentDayIndex(day);
        auto* career = dynamic_cast<SceneGameCareer*>(g_SceneGameCareer);
        EXPECT_NE(career, nullptr);
        if (!career)
            return nullptr;
        game->GetSceneManager()->SetNextScene(career);
        for (int32_t frame = 0; frame < frames; ++frame)
            Frame(33);
        return game->GetSceneManager()->GetShownScene() == career ? career : nullptr;
    }

    // Another scene takes over: the day's scene deactivates and its script
    // hears of it.
    void LeaveDay()
    {
        auto* next = new Qor2::Scene(nullptr, game->GetSceneManager());
        game->GetSceneManager()->AddScene("SCENE_AFTER_THE_DAY", next);
        game->GetSceneManager()->SetNextScene(next);
        for (int32_t frame = 0; frame < 10; ++frame)
            Frame(33);
    }
};

class CampaignDay : public CampaignDayFixture, public ::testing::WithParamInterface<Day> { };

TEST_P(CampaignDay, OpensAndPlaysWithEveryPictureTextAndScriptItNames)
{
    const auto [restaurant, day] = GetParam();
    SceneGameCareer* career = PlayDay(restaurant, day);
    ASSERT_NE(career, nullptr) << m_Log;
    // A hint the day's script opened is read and closed, as by the player.
    if (Qor2::GameNode* hint = career->FindChild(SceneGame::kHintDialog, true)) {
        DialogHint::OnOk(static_cast<void*>(hint), nullptr);
        for (int32_t frame = 0; frame < 30; ++frame)
            Frame(33);
    }
    const Level* level = career->GetLevel();
    ASSERT_NE(level, nullptr) << m_Log;
    EXPECT_TRUE(level->IsDayStarted()) << "the day's script starts the game";
    EXPECT_TRUE(career->IsPlaying());
    EXPECT_GE(level->GetTargetScore(), 100);
    ExpectEveryPicture(*level);
    // The day as it stands is drawn once, every object of it.
    game->GetRenderTask()->Update(0);
    // A script error, also one of the day's last hook, fails the day.
    LeaveDay();
    ExpectNoMissingData();
}

using IntroductoryDay = CampaignDayFixture;

// The introductory restaurant plays in a scene of its own; its script may
// finish the day early and hand over to the career, so the level is checked
// while the introduction still shows it.
TEST_F(IntroductoryDay, OpensAndPlaysWithEveryPictureTextAndScriptItNames)
{
    AddPlayer();
    auto* intro = dynamic_cast<SceneGame*>(g_SceneGameIntro);
    ASSERT_NE(intro, nullptr);
    game->GetSceneManager()->SetNextScene(intro);
    bool opened = false;
    for (int32_t frame = 0; frame < 400; ++frame) {
        Frame(33);
        const Level* level = intro->GetLevel();
        if (game->GetSceneManager()->GetShownScene() == intro && level && intro->IsPlaying() && !opened) {
            opened = true;
            ExpectEveryPicture(*level);
        }
    }
    EXPECT_TRUE(opened) << "the introduction opens its restaurant:\n" << m_Log;
    ExpectNoMissingData();
}

// The day scripts' hooks of the player's clicks and answers, offered as the
// game offers them after the day has played a while: each does what its day
// says, without a script error.
class CampaignDayHooks : public CampaignDayFixture {
protected:
    static luabind::object Journal(const char* key) { return luabind::globals(g_ScriptLuaState)["journal"][key]; }

    // A number, or a table's keys in order.
    static std::string JournalText(const char* key)
    {
        std::ostringstream text;
        const luabind::object value = Journal(key);
        if (luabind::type(value) == LUA_TTABLE) {
            std::set<std::string> keys;
            for (luabind::iterator entry(value), end; entry != end; ++entry)
                keys.insert(luabind::object_cast<std::string>(entry.key()));
            for (const std::string& name : keys)
                text << name << " ";
        } else if (luabind::type(value) == LUA_TNUMBER) {
            text << luabind::object_cast<int32_t>(value);
        }
        return text.str();
    }

    static void FindBalloons(Qor2::GameNode& node, std::vector<const DialogYesNo*>& balloons)
    {
        FindAll(node, balloons, [](const DialogYesNo&) { return true; });
    }

    void PlayOn()
    {
        for (int32_t frame = 0; frame < 60; ++frame)
            Frame(33);
        ExpectNoMissingData();
    }
};

TEST_F(CampaignDayHooks, TheDinersObjectsAreExplainedOnTheirFirstClick)
{
    ASSERT_NE(PlayDay(2, 3), nullptr) << m_Log;
    ASSERT_TRUE(g_ObjectManager && g_ScriptManager);
    for (B2Sprite* sprite : std::vector<B2Sprite*> { g_ObjectManager->GetRegister(), g_ObjectManager->GetTelephone(),
             g_ObjectManager->GetAppliance("ESPRESSO_BAR"), g_ObjectManager->GetRegister() }) {
        ASSERT_NE(sprite, nullptr);
        g_ScriptManager->OnClickObject(*sprite);
    }
    EXPECT_EQ(JournalText("objectClicks"), "4");
    EXPECT_EQ(JournalText("explained"), "APPLIANCE REGISTER TELEPHONE ");
    PlayOn();
}

TEST_F(CampaignDayHooks, TheGardensPeopleAreIntroducedOnTheirFirstClick)
{
    SceneGameCareer* career = PlayDay(3, 6);
    ASSERT_NE(career, nullptr) << m_Log;
    ASSERT_TRUE(g_PeopleManager && g_ScriptManager && career->GetLevel());
    Customer* guest = FindFirst<Customer>(*career->GetLevel());
    for (B2Sprite* sprite : std::vector<B2Sprite*> {
             guest, g_PeopleManager->GetCleaner(), g_PeopleManager->GetEntertainer(), g_PeopleManager->GetNorla() }) {
        ASSERT_NE(sprite, nullptr) << "a guest, the cleaner, the entertainer and the heroine are in";
        g_ScriptManager->OnClickObject(*sprite);
    }
    EXPECT_EQ(JournalText("personClicks"), "4");
    EXPECT_EQ(JournalText("introduced"), "CLEANER ENTERTAINER GUEST ");
    PlayOn();
}

TEST_F(CampaignDayHooks, TheFarmKeepsTheDishesThrownOffTheTray)
{
    ASSERT_NE(PlayDay(4, 3), nullptr) << m_Log;
    ASSERT_TRUE(g_ScriptManager);
    g_ScriptManager->CallHook(ScriptHooks::kOnRemoveProductFromTray, std::string("ORANGE_JUICE"));
    g_ScriptManager->CallHook(ScriptHooks::kOnRemoveProductFromTray, std::string("ROSES"));
    EXPECT_EQ(luabind::object_cast<std::string>(Journal("thrownAway")[1]), "ORANGE_JUICE");
    EXPECT_EQ(luabind::object_cast<std::string>(Journal("thrownAway")[2]), "ROSES");
    PlayOn();
}

// Nobody collects at the register: the farmer who walked in from the far
// door and waited there with his order leaves without paying.
TEST_F(CampaignDayHooks, TheFarmerPutsHisJuiceOnHisTabWhenNobodyCollects)
{
    ASSERT_NE(PlayDay(4, 8), nullptr) << m_Log;
    const auto farmer = [] { return luabind::object_cast<std::string>(Journal("farmer")); };
    bool waited = false;
    for (int32_t frame = 0; frame < 1500 && farmer() != "on his tab"; ++frame) {
        Frame(33);
        waited = waited || farmer() == "waiting";
    }
    EXPECT_TRUE(waited) << "he waited at the register with his order";
    EXPECT_EQ(farmer(), "on his tab");
    ExpectNoMissingData();
}

// The heroine collects in time: she takes the farmer's money standing below
// the register, beside him, not over him.
TEST_F(CampaignDayHooks, TheFarmerPaysTheHeroineCollectingBesideHim)
{
    ASSERT_NE(PlayDay(4, 8, 60), nullptr) << m_Log;
    const auto farmer = [] { return luabind::object_cast<std::string>(Journal("farmer")); };
    for (int32_t frame = 0; frame < 1500 && farmer() != "waiting"; ++frame)
        Frame(33);
    ASSERT_EQ(farmer(), "waiting");
    // Held: he leaves the day's people when he goes.
    const Qor2::SmartPtr<B2Person> him = TestSupport::FindDayPerson("COURIER");
    ASSERT_TRUE(him) << "the farmer is among the day's people";
    const B2Person* heroine = g_PeopleManager->GetNorla();
    ::Register* cashRegister = g_ObjectManager->GetRegister();
    ASSERT_TRUE(heroine && cashRegister);
    cashRegister->HighlightClicked();
    float nearest = 1e9f;
    Box order = kNoBox;
    for (int32_t frame = 0; frame < 300 && farmer() != "paid"; ++frame) {
        Frame(33);
        if (heroine->GetGridNode() != cashRegister->GetWorkNode())
            continue;
        nearest = std::min(nearest, std::fabs(heroine->GetX() - him->GetX()));
        for (const Qor2::GameNode* child = him->GetFirstChild(); child; child = child->GetNextSibling()) {
            if (const auto* balloon = dynamic_cast<const Order*>(child))
                order = Whole(*balloon).OnScreen();
        }
    }
    EXPECT_EQ(farmer(), "paid");
    // Each of them is about 38 pixels wide.
    EXPECT_GE(nearest, 40.0f) << "pixels between them while she collects";
    const Box herself = Whole(*heroine).OnScreen();
    EXPECT_TRUE(order.left >= 0.0f && order.top >= 0.0f && order.right <= 800.0f && order.bottom <= 600.0f)
        << "his order on the screen";
    EXPECT_TRUE(order.bottom <= herself.top || order.right <= herself.left || order.left >= herself.right)
        << "his order clear of her";
    ExpectNoMissingData();
}

// An ice cream ordered while the cart still cools is refused: it leaves the
// tray's queue, and once the cart is cold the next one is made.
TEST_F(CampaignDayHooks, TheCoolingCartRefusesItsFirstScoopAndTakesItOffTheTray)
{
    ASSERT_NE(PlayDay(3, 2, 60), nullptr) << m_Log;
    ASSERT_TRUE(g_ObjectManager && g_ScriptManager);
    Product* iceCream = g_ObjectManager->FindProduct("ICECREAM");
    ASSERT_NE(iceCream, nullptr);
    const auto order = [iceCream] {
        g_ScriptManager->OnClickObject(*iceCream);
        iceCream->OnClick();
    };
    order();
    EXPECT_TRUE(iceCream->IsQueuedOnTray());
    for (int32_t frame = 0; frame < 500 && JournalText("refusedScoops") == "0"; ++frame)
        Frame(33);
    EXPECT_EQ(JournalText("refusedScoops"), "1");
    EXPECT_FALSE(iceCream->IsQueuedOnTray());
    ExpectNoMissingData();
}

// The garden's new tea stall glows where it stands until its first drink;
// the glow is only a light, so a click on the stall is still the stall's.
TEST_F(CampaignDayHooks, TheGardensNewStallGlowsOverItAndLeavesItItsClicks)
{
    ASSERT_NE(PlayDay(3, 1), nullptr) << m_Log;
    ASSERT_TRUE(g_ObjectManager);
    Appliance* stall = g_ObjectManager->GetAppliance("TEA_STALL");
    ASSERT_NE(stall, nullptr);
    std::vector<const HLObject*> glows;
    FindAll(*stall, glows, [](const HLObject& light) { return light.IsHighlighted(); });
    ASSERT_EQ(glows.size(), 1u);
    const HLObject& glow = *glows.front();
    for (const auto& [x, y] : { std::make_pair(0.0f, 0.0f), std::make_pair(63.0f, 79.0f) }) {
        EXPECT_EQ(glow.LocalToScreen(x, y).x, stall->LocalToScreen(x, y).x);
        EXPECT_EQ(glow.LocalToScreen(x, y).y, stall->LocalToScreen(x, y).y);
    }
    EXPECT_FALSE(glow.IsActive()) << "a click over the stall reaches the stall";
    PlayOn();
}

// The garden's bar counts the sandwiches made, one for each salad: the roll
// that goes with it, like a soup, counts nothing.
TEST_F(CampaignDayHooks, TheGardensBarCountsASandwichByItsSalad)
{
    SceneGameCareer* career = PlayDay(3, 3);
    ASSERT_NE(career, nullptr) << m_Log;
    ASSERT_TRUE(g_ObjectManager && g_ScriptManager && g_WorkerTray.Get());
    CursorProgressBar* bar = FindFirst<CursorProgressBar>(*career);
    ASSERT_NE(bar, nullptr);
    for (const char* name : { "ROLL", "SALAD" }) {
        Product* product = g_ObjectManager->FindProduct(name);
        ASSERT_NE(product, nullptr) << name;
        g_ScriptManager->OnClickObject(*product);
        product->OnClick();
    }
    for (int32_t frame = 0; frame < 600 && !g_WorkerTray->HasProduct("ROLL_SALAD"); ++frame)
        Frame(33);
    EXPECT_TRUE(g_WorkerTray->HasProduct("ROLL_SALAD")) << "the sandwich is made";
    EXPECT_FLOAT_EQ(bar->GetProgress(), 1.0f / 12.0f);
    ExpectNoMissingData();
}

// The lodge's third day: a snowman says its line, the one the player bought
// when there is one, else one who came by; never two snowmen at once.
class TheLodgesSnowman : public CampaignDayHooks, public ::testing::WithParamInterface<bool> { };

TEST_P(TheLodgesSnowman, SpeaksAloneAndIsTheBoughtOneWhenThereIsOne)
{
    const bool bought = GetParam();
    // The snowman is the lodge's second upgrade.
    SceneGameCareer* career = PlayDay(1, 2, 1, [bought](BrunchleyPlayer& player) {
        player.m_Upgrades[1][1].unlocked = bought;
        player.m_Upgrades[1][1].animated = bought;
    });
    ASSERT_NE(career, nullptr) << m_Log;
    std::vector<const B2Sprite*> snowmen;
    size_t most = 0;
    const DialogYesNo* line = nullptr;
    for (int32_t frame = 0; frame < 400 && !line; ++frame) {
        Frame(33);
        snowmen.clear();
        FindAll(*career, snowmen,
            [](const B2Sprite& sprite) { return sprite.IsVisible() && sprite.GetImageName() == "DECO_SNOWMAN"; });
        most = std::max(most, snowmen.size());
        std::vector<const DialogYesNo*> balloons;
        FindBalloons(*career, balloons);
        for (const DialogYesNo* balloon : balloons) {
            if (balloon->GetName().rfind("TEXT_R1D2_SNOWMAN", 0) == 0)
                line = balloon;
        }
    }
    ASSERT_NE(line, nullptr) << "the snowman spoke:\n" << m_Log;
    EXPECT_EQ(most, 1u) << "snowmen standing at once";
    ASSERT_EQ(snowmen.size(), 1u);
    const Box speaker = Whole(*snowmen[0]).OnScreen();
    const Box words = Whole(*line).OnScreen();
    EXPECT_TRUE(words.left < speaker.right && speaker.left < words.right) << "its words stand over it";
    EXPECT_EQ(dynamic_cast<const B2Object*>(snowmen[0]) != nullptr, bought) << "the bought snowman speaks";
    ExpectNoMissingData();
}

INSTANTIATE_TEST_SUITE_P(BoughtOrNot, TheLodgesSnowman, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Bought" : "NotBought"; });

// The café's second day: the courier has his word before the heroine has
// hers, a step beside him, so that neither balloon hides the other.
TEST_F(CampaignDayHooks, TheHeroineSpeaksOnceTheCourierHasSpoken)
{
    ASSERT_NE(PlayDay(0, 1, 1), nullptr) << m_Log;
    const auto said = [](const DialogYesNo* balloon, const char* key) { return balloon->GetName().rfind(key, 0) == 0; };
    bool courierSpoke = false;
    bool sheSpoke = false;
    bool overlapped = false;
    for (int32_t frame = 0; frame < 900 && !sheSpoke; ++frame) {
        Frame(33);
        std::vector<const DialogYesNo*> balloons;
        FindBalloons(*game->GetSceneManager()->GetShownScene(), balloons);
        for (size_t one = 0; one < balloons.size(); ++one) {
            courierSpoke = courierSpoke || said(balloons[one], "TEXT_R0_COURIER_HELLO");
            sheSpoke = sheSpoke || said(balloons[one], "TEXT_R0D1_HELLO");
            const Box first = Whole(*balloons[one]).OnScreen();
            for (size_t other = one + 1; other < balloons.size() && !overlapped; ++other) {
                overlapped = first.Meets(Whole(*balloons[other]).OnScreen());
                EXPECT_FALSE(overlapped) << balloons[one]->GetName() << " over " << balloons[other]->GetName()
                                         << " at frame " << frame;
            }
        }
    }
    EXPECT_TRUE(courierSpoke) << m_Log;
    EXPECT_TRUE(sheSpoke) << m_Log;
    ExpectNoMissingData();
}

TEST_F(CampaignDayHooks, TheCafesQuestionKeepsThePlayersFirstAnswer)
{
    ASSERT_NE(PlayDay(0, 5), nullptr) << m_Log;
    ASSERT_TRUE(g_ScriptManager);
    for (const char* answer : { "yes", "no" })
        g_ScriptManager->CallHook(ScriptHooks::kOnClickMessage, std::string("R0D5_QUESTION"), std::string(answer));
    const auto& choices = GetCurrentPlayer()->m_Statistics.m_Choices;
    ASSERT_EQ(choices.count("R0D5_QUESTION"), 1U);
    EXPECT_EQ(choices.at("R0D5_QUESTION"), "yes");
    PlayOn();
}

// The diner's coffee break and the garden's sandwich order each show a bar
// over the day: its cursor crosses the bar's back from end to end as the
// progress goes from 0 to 1, towards the picture of what is coming at the
// bar's end, all of it on the screen.
class DayWithABar : public CampaignDayHooks, public ::testing::WithParamInterface<Day> { };

TEST_P(DayWithABar, ItsCursorCrossesTheBackTowardsThePictureAtItsEnd)
{
    const auto [restaurant, day] = GetParam();
    SceneGameCareer* career = PlayDay(restaurant, day);
    ASSERT_NE(career, nullptr) << m_Log;
    CursorProgressBar* bar = FindFirst<CursorProgressBar>(*career);
    ASSERT_NE(bar, nullptr) << "the day's script shows its bar";
    ASSERT_TRUE(bar->GetBack() && bar->GetCursor());
    // The picture of what is coming: the bar's part that is neither its back
    // nor its cursor.
    const Qor2::Sprite* coming = nullptr;
    for (Qor2::GameNode* child = bar->GetFirstChild(); child; child = child->GetNextSibling()) {
        if (child != bar->GetBack() && child != bar->GetCursor())
            coming = dynamic_cast<const Qor2::Sprite*>(child);
    }
    ASSERT_NE(coming, nullptr) << "a picture at the bar's end";
    const Box back = Whole(*bar->GetBack()).OnScreen();
    const float progress = bar->GetProgress();
    bar->SetProgress(0.0f);
    const Box first = Whole(*bar->GetCursor()).OnScreen();
    bar->SetProgress(1.0f);
    const Box last = Whole(*bar->GetCursor()).OnScreen();
    bar->SetProgress(progress);
    EXPECT_NEAR(first.left, back.left, 4.0f) << "the cursor starts at the back's left end";
    EXPECT_NEAR(last.right, back.right, 4.0f) << "and ends at its right end";
    const Box picture = Whole(*coming).OnScreen();
    EXPECT_GE(picture.left, back.right - 1.0f) << "what is coming stands past the bar's end";
    const Box all = back.Joined(first).Joined(last).Joined(picture);
    EXPECT_TRUE(all.left >= 0.0f && all.top >= 0.0f && all.right <= 800.0f && all.bottom <= 600.0f)
        << "on the screen: " << all;
    PlayOn();
}

INSTANTIATE_TEST_SUITE_P(DinerAndGarden, DayWithABar, ::testing::Values(Day { 2, 4 }, Day { 3, 3 }),
    [](const ::testing::TestParamInfo<Day>& info) {
        return "Restaurant" + std::to_string(info.param.first) + "Day" + std::to_string(info.param.second);
    });

// One suite per restaurant, so that the restaurants run side by side.
INSTANTIATE_TEST_SUITE_P(Restaurant0, CampaignDay, ::testing::ValuesIn(TenDaysOf(0)), DayName);
INSTANTIATE_TEST_SUITE_P(Restaurant1, CampaignDay, ::testing::ValuesIn(TenDaysOf(1)), DayName);
INSTANTIATE_TEST_SUITE_P(Restaurant2, CampaignDay, ::testing::ValuesIn(TenDaysOf(2)), DayName);
INSTANTIATE_TEST_SUITE_P(Restaurant3, CampaignDay, ::testing::ValuesIn(TenDaysOf(3)), DayName);
INSTANTIATE_TEST_SUITE_P(Restaurant4, CampaignDay, ::testing::ValuesIn(TenDaysOf(4)), DayName);

} // namespace
