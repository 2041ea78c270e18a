// The global functions of the day's scripts: texts, money, the task queue,
// the paying list, choices, random numbers and new objects.
#include "tests/game/world/WorldTestSupport.h"

#include "engine/core/ObjectFactory.h"
#include "engine/core/PropertyTree.h"
#include "engine/core/Random.h"
#include "game/service/B2Person.h"
#include "game/scenes/CurrentGameScene.h"
#include "game/world/ActorSprite.h"
#include "game/world/Level.h"
#include "game/service/QueueManager.h"

namespace {

using namespace WorldTesting;

// The career scene as the money reaches it.
class CountingScene : public SceneGameCareer {
public:
    using SceneGameCareer::SceneGameCareer;
    // Records the call before passing it on, so the events show the order in which amounts reach
    // the scene while the scores still add up as in the career scene.
    void AddMoney(int32_t amount, bool isTip) override
    {
        Record((isTip ? "tip " : "money ") + std::to_string(amount));
        SceneGameCareer::AddMoney(amount, isTip);
    }
};

class ScriptGlobalsTest : public WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        // The empty script gives each test a running host, so Run and Evaluate can be called at
        // once.
        LoadScript("");
    }

    // What the script expression gives, as text.
    std::string Evaluate(const std::string& expression)
    {
        // The tostring turns nil, numbers and booleans into text that can be compared. If the
        // expression raises an error, record is not reached and the answer is "(nothing)".
        TestSupport::WriteTextFile(folder + "/eval.lua", "record(tostring(" + expression + "))");
        g_ScriptManager->RunScriptFile("eval.lua");
        // Taking the events empties the list, so a test has to read its own records before it
        // calls Evaluate.
        const Names events = TakeEvents();
        return events.empty() ? std::string("(nothing)") : events.back();
    }

    // Each call runs as a chunk of its own: globals set here are still there for the next call,
    // locals are not.
    void Run(const std::string& code)
    {
        TestSupport::WriteTextFile(folder + "/run.lua", code);
        g_ScriptManager->RunScriptFile("run.lua");
    }

    void AddText(const std::string& key, const std::string& text)
    {
        app->GetBasicProperties()->Store(boost::make_shared<Qor2::PropertyValue>(key, "String", text));
    }

    // The career scene becomes a counting one.
    CountingScene* PlayCountingScene()
    {
        auto* counting = new CountingScene(nullptr, app->GetSceneManager());
        app->GetSceneManager()->AddScene("SCENE_COUNTING", counting);
        app->GetSceneManager()->SetNextScene(counting);
        // The update carries out the requested scene change, so the counting scene is the current
        // one when this returns.
        app->GetSceneManager()->Update(0);
        return counting;
    }

    // A level of its own day, whose script host takes over the test's.
    static Level* MakeLevel()
    {
        // The level builds a script host of its own, and that needs the test's host to be gone.
        // Scripts, globals and references set up before this call are lost with the old state.
        ScriptManager::ReleaseInstance();
        auto* level = dynamic_cast<Level*>(
            g_Application->GetObjectFactory()->Create(boost::make_shared<Qor2::PropertyNode>("day_0", "Level")));
        // The level's new state does not know "record" yet; without this binding Evaluate would
        // fail there.
        luabind::module(g_ScriptLuaState)[luabind::def("record", &Record)];
        return level;
    }

    // The types of the waiting tasks in queue order. A task that has started is no longer in this
    // list.
    static Names Pending()
    {
        Names order;
        for (const auto& task : g_TaskManager->GetPendingTasks())
            order.push_back(task->GetType());
        return order;
    }
};

TEST_F(ScriptGlobalsTest, GetTextTakesTheDaysTextThenTheGeneralOneThenTheMissingTextsLine)
{
    // With this place, a suffix such as HELLO is looked up as TEXT_RESTAURANT2_DAY7_HELLO, then as
    // TEXT_HELLO, and at last the text of TEXT_NOTFOUND is given.
    SetPlace(2, 7);
    AddText("TEXT_NOTFOUND", "???");
    AddText("TEXT_HELLO", "hello");
    AddText("TEXT_RESTAURANT2_DAY7_HELLO", "hello on day 7");
    AddText("TEXT_BYE", "bye");
    // The text of another day must not be picked up: on day 7 BYE falls back to the general "bye".
    AddText("TEXT_RESTAURANT2_DAY6_BYE", "bye on day 6");
    AddText("TEXT_RESTAURANT2_DAY7_ONLY", "only day 7");
    const std::pair<const char*, const char*> cases[] = {
        { "HELLO", "hello on day 7" },
        { "BYE", "bye" },
        { "ONLY", "only day 7" },
        { "MISSING", "???" },
    };
    for (const auto& [suffix, text] : cases)
        EXPECT_EQ(Evaluate(std::string("getText('") + suffix + "')"), text) << suffix;
    // In another place the texts of restaurant 2 no longer apply, so HELLO gives the general one.
    SetPlace(0, 0);
    EXPECT_EQ(Evaluate("getText('HELLO')"), "hello");
}

TEST_F(ScriptGlobalsTest, AddScoreIncTipHandsTheTipToTheSceneFirst)
{
    CountingScene* counting = PlayCountingScene();
    // The level must exist before Run, because making it replaces the script host that Run uses.
    Level* level = MakeLevel();
    counting->SetLevel(level);
    Run("addScoreIncTip(10, 3) addScore(5)");
    EXPECT_EQ(TakeEvents(), (Names { "tip 3", "money 10", "money 5" }));
    // The score counts the tip as well: 3 + 10 + 5 = 18, of which 3 are tips earned.
    EXPECT_EQ(level->GetStatistics().m_Score, 18);
    EXPECT_EQ(level->GetStatistics().m_TipsEarned, 3);
    EXPECT_EQ(Evaluate("getScore()"), "18");
    counting->SetLevel(nullptr);
}

// Without a playing scene or its level these do nothing and answer nil or 0.
TEST_F(ScriptGlobalsTest, DayFunctionsWithoutADayDoNothing)
{
    EXPECT_EQ(Evaluate("getLevel()"), "nil") << "the scene plays no day yet";
    EXPECT_EQ(Evaluate("getInput()"), "nil");
    // These calls queue control tasks that the level would own. With no level they must return
    // quietly and leave the queue empty.
    Run("sequential() parallel() blocker() createFloater('5', 1, 2, 0)");
    EXPECT_TRUE(Pending().empty()) << "no level to own the control tasks";

    // A plain scene is no game scene, so once it is current GetCurrentGameScene gives null and the
    // score functions have nothing to act on.
    auto* map = new Qor2::Scene(nullptr, app->GetSceneManager());
    app->GetSceneManager()->AddScene("SCENE_INTERSTITIAL", map);
    app->GetSceneManager()->SetNextScene(map);
    app->GetSceneManager()->Update(0);
    ASSERT_EQ(GetCurrentGameScene(), nullptr);
    EXPECT_EQ(Evaluate("getScene()"), "nil");
    EXPECT_EQ(Evaluate("getScore()"), "0");
    Run("addScore(5) addScoreIncTip(1, 2)");
    EXPECT_TRUE(TestSupport::ShownMessageBoxes().empty());
}

TEST_F(ScriptGlobalsTest, InsertStartsARunAtTheFrontAndAppendEndsIt)
{
    TestActor cook("cook");
    cook.QueueTask(new TestTask("waiting"));
    // Calling append outside a run must leave the order of queueing as it is.
    Run("append()");
    cook.QueueTask(new TestTask("last"));
    EXPECT_EQ(Pending(), (Names { "waiting", "last" })) << "append without insert changes nothing";

    Run("insert()");
    cook.QueueTask(new TestTask("first"));
    // The run is still open, so this insert does not go back to the front: "second" lands behind
    // "first" and not before it.
    Run("insert()");
    cook.QueueTask(new TestTask("second"));
    EXPECT_EQ(Pending(), (Names { "first", "second", "waiting", "last" })) << "a second insert goes on with the run";
    Run("append()");
    cook.QueueTask(new TestTask("appended"));
    EXPECT_EQ(Pending(), (Names { "first", "second", "waiting", "last", "appended" }));

    // Once the run's last task has started, the next inserted one goes first.
    TestActor waiter("waiter");
    Run("insert()");
    waiter.QueueTask(new TestTask("served", -1));
    // Only the waiter gets a turn. Its task "served" starts and leaves the pending list, while the
    // cook's five tasks keep waiting.
    Frame({ &waiter });
    waiter.QueueTask(new TestTask("next"));
    EXPECT_EQ(Pending(), (Names { "next", "first", "second", "waiting", "last", "appended" }));
}

// A person whose pay call is logged.
class Payer : public B2Person {
public:
    Payer()
        : B2Person("B")
    {
    }
    void OnPay() override { Record("paid"); }
};

TEST_F(ScriptGlobalsTest, ThePayingListKeepsOneEntryPerCallAndRemovesOneAtATime)
{
    // The paying list belongs to the queue manager, so one has to be in place before the script
    // adds anybody.
    QueueManager::SetInstance(new QueueManager());
    Qor2::SmartPtr<Payer> payer(new Payer());
    Qor2::SmartPtr<Payer> other(new Payer());
    Run(R"(
        function pay(person, other)
            addPayingCustomer(person)
            addPayingCustomer(person)
            removePayingCustomer(person)
            removePayingCustomer(other)
            removePayingCustomer(nil)
        end
    )");
    // The references are passed as B2Person, the class scripts know, since Payer exists only in
    // this test. Two adds and one remove leave one entry for the payer; removing a person who is
    // not listed, or nil, changes nothing.
    ASSERT_TRUE(
        g_ScriptManager->CallHook("pay", MakeCheckedRef<B2Person>(payer.Get()), MakeCheckedRef<B2Person>(other.Get())));
    EXPECT_EQ(g_QueueManager->CollectPayments(), 1);
    EXPECT_EQ(TakeEvents(), (Names { "paid" }));
    EXPECT_EQ(g_QueueManager->CollectPayments(), 0) << "the list was emptied";
}

TEST_F(ScriptGlobalsTest, ChooseKeepsTheFirstAnswerAndIgnoresAnEmptyOne)
{
    // The empty answer is not stored, so "cat" still counts as the first one for "pet", and "dog"
    // comes too late.
    Run("choose('pet', '') choose('pet', 'cat') choose('pet', 'dog') choose('drink', 'tea')");
    const std::map<std::string, std::string> expected { { "drink", "tea" }, { "pet", "cat" } };
    EXPECT_EQ(GetCurrentPlayer()->m_Statistics.m_Choices, expected);
    EXPECT_EQ(Evaluate("isNewPlayer()"), "false");
}

// Both draw from the seeded generator; an empty span draws nothing and
// answers its low end.
TEST_F(ScriptGlobalsTest, RandomNumbersComeFromTheSeededGenerator)
{
    Qor2::SetRandomSeed(1234, 5);
    Run(R"(
        for _, value in ipairs({ getRandom(0), getRandom(-3), getRandomRange(5, 5), getRandomRange(5, 2),
                                 getRandom(1), getRandomRange(3, 5), getRandom(1000), getRandomRange(-10, 10) }) do
            record(tostring(value))
        end
    )");
    // Given the same seed, this generator repeats the script's sequence. The script's first four
    // calls draw nothing, so the reference starts at the fifth value, getRandom(1). Had an empty
    // span used up a draw, the values after it would be out of step.
    Qor2::Rand reference(1234, 5);
    // A braced list is evaluated from left to right, so these draws happen in the same order as in
    // the script.
    const Names expected { "0", "0", "5", "5", std::to_string(reference.RandomInt(0, 1)),
        std::to_string(reference.RandomInt(3, 5)), std::to_string(reference.RandomInt(0, 1000)),
        std::to_string(reference.RandomInt(-10, 10)) };
    EXPECT_EQ(TakeEvents(), expected);
    EXPECT_EQ(expected[4], "0");
}

// A new object nobody adopts goes with the day's state; one added to a node
// stays with the node.
TEST_F(ScriptGlobalsTest, NewObjectsLiveWithTheirNodeOrUntilTheDayEnds)
{
    Run("kept = createActorSprite() dropped = createActorSprite()");
    // The casts give plain pointers that keep nothing alive. The checked references below watch
    // the objects without holding them.
    auto* kept = luabind::object_cast<ActorSprite*>(luabind::globals(g_ScriptLuaState)["kept"]);
    auto* dropped = luabind::object_cast<ActorSprite*>(luabind::globals(g_ScriptLuaState)["dropped"]);
    Qor2::SmartPtr<Qor2::GameNode> parent(new Qor2::GameNode());
    parent->AddChild(kept);
    const CheckedRef<ActorSprite> keptRef(kept);
    const CheckedRef<ActorSprite> droppedRef(dropped);
    // Both sprites are still reachable through their globals, so a collection must leave "dropped"
    // alone too, although no node has it.
    Run("collectgarbage()");
    EXPECT_TRUE(droppedRef.IsAlive()) << "the day goes on";
    // Closing the state lets go of both script objects; only the sprite that its parent node holds
    // survives.
    ScriptManager::ReleaseInstance();
    EXPECT_FALSE(droppedRef.IsAlive());
    EXPECT_TRUE(keptRef.IsAlive());
    EXPECT_EQ(kept->GetParent(), parent.Get());
}

TEST_F(ScriptGlobalsTest, EachFactoryAndAccessorAnswersAnObjectOfItsClassOrNil)
{
    // The ipairs loop stops at the first nil, so a function that is not bound would cut the list
    // of answers short. Each call must also return a value, even if it is nil, because type()
    // without an argument is an error.
    Run(R"(
        for _, make in ipairs({ createOrder, createSprite, createActorSprite, createHLObject, createFillProgressBar,
                                createCursorProgressBar, createCounterCursorProgressBar, getPlayer,
                                getBrunchleyTrophyManager, getHintManager, getGrid, getObjectManager, getEventBar }) do
            record(type(make()))
        end
    )");
    // The first nine give an object. The hint manager, grid, object manager and event bar answer
    // nil here, where no day is being played.
    EXPECT_EQ(TakeEvents(),
        (Names { "userdata", "userdata", "userdata", "userdata", "userdata", "userdata", "userdata", "userdata",
            "userdata", "nil", "nil", "nil", "nil" }));
    EXPECT_TRUE(TestSupport::ShownMessageBoxes().empty());
}

TEST_F(ScriptGlobalsTest, IncludeRunsTheFileAtOnceAndReportsAMissingOne)
{
    TestSupport::WriteTextFile(folder + "/more.lua", "record('included')");
    // The missing file is reported inside include, and the including script goes on with its next
    // statement.
    Run("include('more.lua') record('after') include('absent.lua') record('goes on')");
    EXPECT_EQ(TakeEvents(), (Names { "included", "after", "goes on" }));
    ASSERT_EQ(TestSupport::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(TestSupport::ShownMessageBoxes()[0].caption, ScriptManager::kErrorCaption);
}

} // namespace
