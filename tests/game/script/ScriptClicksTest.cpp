// A click on a game sprite is offered to the hooks of its kind, each of
// which receives the sprite as a bound object.
#include "tests/game/world/WorldTestSupport.h"

#include "engine/core/RefCount.h"
#include "game/service/Appliance.h"
#include "game/service/B2Person.h"
#include "game/service/Counter.h"
#include "game/service/Customer.h"
#include "game/service/Entertainer.h"
#include "game/service/Norla.h"
#include "game/service/Product.h"
#include "game/service/Register.h"
#include "game/service/Table.h"
#include "game/service/Telephone.h"

#include <functional>

namespace {

using namespace WorldTesting;

// Every click hook records its name and the type of what it received, and
// answers the global of its name ("answers.onClickTable", false when unset).
const char* const kClickHooks = R"(
    answers = {}
    for _, name in ipairs({ "onClickObject", "onClickAppliance", "onClickRegister", "onClickTable",
            "onClickTelephone", "onClickPerson", "onClickCustomer", "onClickCleaner",
            "onClickEntertainer", "onClickProduct" }) do
        _G[name] = function(sprite)
            record(name .. " " .. sprite:getType())
            return answers[name] == true
        end
    end
)";

// The same pointer comes back with its own class, so a sprite can be made and typed in one
// expression. The type matters because the hooks record it beside their name.
template <class T> T* Typed(T* sprite, const std::string& type)
{
    sprite->SetType(type);
    return sprite;
}

// The sprite is made by a function rather than stored, so each one exists only while its own row
// is checked. The hooks are the full list expected, so an extra call fails just as a missing one
// does.
struct ClickCase {
    const char* kind;
    std::function<B2Sprite*()> make;
    Names hooks;
};

class ScriptClicksTest : public WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        // Loading the hooks afresh also makes a new, empty answers table, so every hook declines
        // the click until a test says otherwise.
        LoadScript(kClickHooks);
    }

    // The hooks look up their answer at the moment they are called, so it can be changed between
    // two clicks without loading the script again.
    void Answer(const std::string& hook, bool answer) { luabind::globals(g_ScriptLuaState)["answers"][hook] = answer; }
};

TEST_F(ScriptClicksTest, EachKindOfSpriteReachesExactlyTheHooksOfItsKind)
{
    // Rows without Typed, such as the register and the customer, also check the type the sprite
    // has from its own construction.
    const std::vector<ClickCase> cases = {
        { "appliance", [] { return Typed(new Appliance(), "oven"); },
            { "onClickObject oven", "onClickAppliance oven" } },
        { "register", [] { return new Register(nullptr); }, { "onClickObject register", "onClickRegister register" } },
        { "table", [] { return new Table(nullptr, "table"); }, { "onClickObject table", "onClickTable table" } },
        { "telephone", [] { return Typed(new Telephone(nullptr), "phone"); },
            { "onClickObject phone", "onClickTelephone phone" } },
        { "other object", [] { return Typed(new Counter(nullptr), "counter"); }, { "onClickObject counter" } },
        { "customer", [] { return new Customer(nullptr, "GUEST"); },
            { "onClickPerson customer", "onClickCustomer customer" } },
        { "cleaner", [] { return Typed(new B2Person("MOP"), "cleaner"); },
            { "onClickPerson cleaner", "onClickCleaner cleaner" } },
        { "entertainer", [] { return new Entertainer("SINGER"); },
            { "onClickPerson entertainer", "onClickEntertainer entertainer" } },
        // The cleaner is known by its type, before its class.
        { "entertainer who cleans", [] { return Typed(new Entertainer("SINGER"), "cleaner"); },
            { "onClickPerson cleaner", "onClickCleaner cleaner" } },
        { "other person", [] { return Typed(new Norla(), "norla"); }, { "onClickPerson norla" } },
        { "product", [] { return Typed(new Product("COFFEE"), "coffee"); }, { "onClickProduct coffee" } },
        { "plain sprite", [] { return new B2Sprite(); }, {} },
    };
    for (const ClickCase& row : cases) {
        SCOPED_TRACE(row.kind);
        const Qor2::SmartPtr<B2Sprite> sprite(row.make());
        // No answer is set in this test, so even a sprite that reaches two hooks counts as not
        // handled.
        EXPECT_FALSE(g_ScriptManager->OnClickObject(*sprite));
        // Taking the events must also empty the record, since each row is compared with its own
        // hooks alone.
        EXPECT_EQ(TakeEvents(), row.hooks);
    }
    EXPECT_TRUE(TestSupport::ShownMessageBoxes().empty()) << log;
}

// The handled clicks have to come first: the last, unhandled one leaves a task in the queue, and
// the checks for an empty queue would fail after it.
TEST_F(ScriptClicksTest, BothHooksRunWhenTheFirstTakesTheClickAndAHandledClickSkipsTheTablesOwn)
{
    const Qor2::SmartPtr<Table> table(new Table(nullptr, "table"));
    Answer("onClickObject", true);
    EXPECT_TRUE(table->Click());
    // The first hook has already answered true here, yet the second is still expected to have run.
    EXPECT_EQ(TakeEvents(), (Names { "onClickObject table", "onClickTable table" }));
    EXPECT_FALSE(g_TaskManager->HasPendingTasks()) << "the table's own click queues its task";

    // Only the second answering true is as good.
    Answer("onClickObject", false);
    Answer("onClickTable", true);
    EXPECT_TRUE(table->Click());
    EXPECT_FALSE(g_TaskManager->HasPendingTasks());

    // Now both answers are false again, so nothing in the script holds the click back from the
    // table.
    Answer("onClickTable", false);
    table->Click();
    EXPECT_TRUE(g_TaskManager->HasPendingTasks()) << "an unhandled click reaches the table";
}

} // namespace
