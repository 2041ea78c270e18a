// The running day: its layers, its per-level singletons and the end of the day.
#include "tests/game/world/WorldTestSupport.h"

#include "engine/core/PropertyStore.h"
#include "engine/scene/Sprite.h"
#include "game/shell/CareerKeys.h"
#include "game/world/Level.h"

namespace {

using namespace WorldTesting;

// Levels are built from a property node and hung into the scene. SetLevel(nullptr) is the
// counterpart that ends the day, and several tests look at what is left after it.
class LevelTest : public WorldFixture {
protected:
    // A level of the day's node, hung into the scene as a day hangs it.
    Level* MakeLevel(const boost::shared_ptr<Qor2::PropertyNode>& node) { return day.MakeLevel(node); }

    // A node without any keys, so nothing but the name comes from the layout and a test can add
    // just the script it needs.
    boost::shared_ptr<Qor2::PropertyNode> PlainDay()
    {
        return boost::make_shared<Qor2::PropertyNode>("day_0", "Level");
    }
};

TEST_F(LevelTest, TheSampleDayBuildsSixTaggedLayersItsBackgroundAndItsScripts)
{
    // The layout's path is relative, and so are those of the day's scripts, so the sample data
    // folder has to be current before anything loads.
    Qor2::Platform::SetCurrentFolder(TestSupport::SourceFolder() + "/data");
    Qor2::PropertyStore layout("career/layouts/restaurant_0.b2l");
    ASSERT_TRUE(layout.Load());
    Level* level = MakeLevel(layout.GetPropertyNode("day_0"));
    ASSERT_NE(level, nullptr);

    // A layer's tag equals its index. The two indices just outside the range, -1 and
    // GAMELAYER_COUNT, give null instead of reading past the layers.
    for (int32_t i = 0; i < GAMELAYER_COUNT; ++i) {
        ASSERT_NE(level->GetLayer(i), nullptr);
        EXPECT_EQ(level->GetLayer(i)->GetTag(), i);
        EXPECT_EQ(level->GetLayer(i)->GetParent(), level);
    }
    EXPECT_EQ(level->GetLayer(-1), nullptr);
    EXPECT_EQ(level->GetLayer(GAMELAYER_COUNT), nullptr);
    ASSERT_NE(level->GetBackground(), nullptr);
    EXPECT_EQ(level->GetBackground()->GetParent(), level->GetLayer(GAMELAYER_BACKGROUND));
    EXPECT_EQ(g_ScriptManager->GetParent(), level->GetLayer(GAMELAYER_MANAGERS));
    EXPECT_EQ(g_TaskManager->GetParent(), level->GetLayer(GAMELAYER_MANAGERS));
    EXPECT_TRUE(g_ScriptManager->IsFunction("onLevelGlobals"));
    EXPECT_TRUE(g_ScriptManager->IsFunction("onAllTasksFinished"));
    EXPECT_TRUE(TestSupport::ShownMessageBoxes().empty()) << log;

    // The sample scripts run against the day.
    EXPECT_TRUE(g_ScriptManager->CallHook("onLevelInited"));
    EXPECT_EQ(level->GetType(), "restaurant");
    EXPECT_TRUE(g_ScriptManager->CallHook("onDayBegin"));

    // Letting go of the level takes its singletons along and closes the script state, so no global
    // of the day remains for the next one.
    scene->SetLevel(nullptr);
    EXPECT_FALSE(g_ScriptManager);
    EXPECT_FALSE(g_TaskManager);
    EXPECT_EQ(g_ScriptLuaState, nullptr);
}

TEST_F(LevelTest, TheSampleBackgroundIsAPictureOfTheRestaurantsSection)
{
    // Full paths are used here because this test reads the two data files alone and builds no
    // level.
    const std::string data = TestSupport::SourceFolder() + "/data/";
    Qor2::PropertyStore layout(data + "career/layouts/restaurant_0.b2l");
    Qor2::PropertyStore pictures(data + "generated/resources/pictures.xml");
    ASSERT_TRUE(layout.Load());
    ASSERT_TRUE(pictures.Load());
    const std::string picture = layout.GetPropertyNode("day_0")->GetPropertyString("background_image");
    const boost::shared_ptr<Qor2::PropertyVector> sections = pictures.GetPropertyVector("Sections");
    ASSERT_NE(sections, nullptr);
    bool found = false;
    // Looks for the picture in the section that carries the restaurant's name. A picture listed
    // under another section does not count, and an item that is no node is passed over.
    for (int32_t i = 0; i < sections->GetCount(); ++i) {
        const boost::shared_ptr<Qor2::PropertyNode> section = sections->GetItemNode(i);
        if (section && section->GetPropertyString("name") == GetRestaurantName(0))
            found = found || section->HasProperty(picture);
    }
    EXPECT_TRUE(found) << picture << " in section " << GetRestaurantName(0);
}

TEST_F(LevelTest, TheDaysScriptsRunBeforeTheManagersAreMade)
{
    // The first line runs while the file loads and records what getObjectManager gives at that
    // moment, the text \"nil\". The hook runs later and finds a people manager.
    TestSupport::WriteTextFile(folder + "/scripts/restaurants/restaurant_0.lua",
        "atLoad = tostring(getObjectManager())\n"
        "function onLevelInited() inited = getPeopleManager() ~= nil end\n");
    MakeLevel(PlainDay());
    EXPECT_TRUE(g_ScriptManager->CallHook("onLevelInited"));
    // No reference into the script state may outlive it: the level closes it.
    {
        const luabind::object globals = luabind::globals(g_ScriptLuaState);
        EXPECT_EQ(luabind::object_cast<std::string>(globals["atLoad"]), "nil");
        EXPECT_TRUE(luabind::object_cast<bool>(globals["inited"]));
    }
    scene->SetLevel(nullptr);
}

// Notes whether the day's script state was still open when it went.
class StateWitness : public Qor2::GameNode {
public:
    explicit StateWitness(bool& open)
        : m_Open(open)
    {
    }
    ~StateWitness() override { m_Open = g_ScriptLuaState != nullptr; }

private:
    bool& m_Open;
};

TEST_F(LevelTest, EveryOtherLayerGoesBeforeTheManagersLayerThatHoldsTheScriptHost)
{
    Level* level = MakeLevel(PlainDay());
    // All flags start as false, so a witness that is not destroyed fails the check just like one
    // destroyed too late.
    bool open[GAMELAYER_COUNT] = {};
    for (int32_t i = 0; i < GAMELAYER_COUNT; ++i) {
        // The managers' layer gets no witness, since the script state closes along with it. Nodes
        // on the other layers may still need the state while they go.
        if (i != GAMELAYER_MANAGERS)
            Qor2::GameNode::SetParent(new StateWitness(open[i]), level->GetLayer(i));
    }
    scene->SetLevel(nullptr);
    EXPECT_EQ(g_ScriptLuaState, nullptr);
    for (int32_t i = 0; i < GAMELAYER_COUNT; ++i)
        EXPECT_TRUE(i == GAMELAYER_MANAGERS || open[i]) << "layer " << i;
}

TEST_F(LevelTest, WithoutABackgroundKeyLayerZeroStaysEmpty)
{
    // The smart pointer keeps the level valid for the checks until the end of the test, apart from
    // the scene's hold on it.
    Qor2::SmartPtr<Level> level(MakeLevel(PlainDay()));
    EXPECT_EQ(level->GetBackground(), nullptr);
    EXPECT_EQ(level->GetLayer(GAMELAYER_BACKGROUND)->GetFirstChild(), nullptr);
    scene->SetLevel(nullptr);
}

TEST_F(LevelTest, TheDayEndsOnceWhenTheLastCustomerIsGoneAndNoTaskIsLeft)
{
    TestSupport::WriteTextFile(
        folder + "/scripts/restaurants/restaurant_0.lua", "ends = 0 function onDayEnd() ends = ends + 1 end");
    Level* level = MakeLevel(PlainDay());
    TestActor cook("cook");
    // A task still running holds the day open even though the last customer has gone.
    cook.QWait(40);
    level->HandleLastCustomerGone();
    ASSERT_TRUE(level->IsLastCustomerGone());

    level->SetSuspended(true);
    // Both conditions for the end are being worked off here, but a suspended level does not look.
    // Resuming alone changes nothing either: the end is noticed only in a later frame.
    Frame({ &cook });
    Frame({ &cook });
    Frame({ &cook });
    EXPECT_FALSE(level->IsDayEnded()) << "a suspended level notices no end";
    level->SetSuspended(false);
    EXPECT_FALSE(level->IsDayEnded()) << "the wait is still running";
    for (int i = 0; i < 4; ++i)
        Frame({ &cook });
    EXPECT_TRUE(level->IsDayEnded());
    // The script counts its calls. One call after four frames shows that the end is reported once
    // and not again in each frame that follows.
    EXPECT_EQ(luabind::object_cast<int>(luabind::globals(g_ScriptLuaState)["ends"]), 1);
    scene->SetLevel(nullptr);
}

TEST_F(LevelTest, ShakingMovesTheWorldByUpToThreePixelsAndStoppingPutsItBack)
{
    Qor2::SmartPtr<Level> level(MakeLevel(PlainDay()));
    level->ShakeScreen(true);
    // The offset changes from update to update, so the limit of 3 pixels either way is checked
    // over fifty of them.
    for (int i = 0; i < 50; ++i) {
        level->Update(16);
        const Qor2::GameNode* world = level->GetLayer(GAMELAYER_WORLD);
        EXPECT_LE(std::abs(world->GetX()), 3.0f);
        EXPECT_LE(std::abs(world->GetY()), 3.0f);
    }
    level->ShakeScreen(false);
    // The position is read after one more update, and it must then be exactly 0, not just within
    // the limit.
    level->Update(16);
    EXPECT_EQ(level->GetLayer(GAMELAYER_WORLD)->GetX(), 0.0f);
    EXPECT_EQ(level->GetLayer(GAMELAYER_WORLD)->GetY(), 0.0f);
    scene->SetLevel(nullptr);
}

} // namespace

namespace {

using namespace WorldTesting;

// A list of payments, each an amount and whether it is a tip, with the score and the tips expected
// after the last one.
struct MoneyCase {
    const char* name;
    std::vector<std::pair<int32_t, bool>> payments;
    int32_t score;
    int32_t tips;
};

class CareerMoney : public WorldFixture, public ::testing::WithParamInterface<MoneyCase> { };

TEST_P(CareerMoney, TheDaysScoreStaysAtZeroOrMoreAndTipsAreCountedApart)
{
    // The level is built by hand and only set on the scene, because the statistics need none of
    // the day's scripts or pictures.
    Qor2::SmartPtr<Level> level(new Level(boost::make_shared<Qor2::PropertyNode>("day_0", "Level")));
    scene->SetLevel(level.Get());
    for (const auto& [amount, isTip] : GetParam().payments)
        scene->AddMoney(amount, isTip);
    EXPECT_EQ(level->GetStatistics().m_Score, GetParam().score);
    EXPECT_EQ(level->GetStatistics().m_TipsEarned, GetParam().tips);
    scene->SetLevel(nullptr);
}

// A tip counts in both sums: 30 + 5 gives a score of 35 and tips of 5. The floor of 0 applies
// after each payment, not at the end: -25 leaves 0, and 12 more make 12 instead of -13.
INSTANTIATE_TEST_SUITE_P(Payments, CareerMoney,
    ::testing::Values(MoneyCase { "earned", { { 30, false }, { 5, true } }, 35, 5 },
        MoneyCase { "lostMoreThanEarned", { { 10, false }, { -25, false } }, 0, 0 },
        MoneyCase { "earnedAfterALoss", { { -25, false }, { 12, false } }, 12, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
