// The service points of the sample day: the register and its payment
// bonuses, the telephone, the plate of treats, tables served and cleaned,
// and the serve tasks of counter groups.
#include "tests/game/service/ServiceDayTestSupport.h"

#include "engine/core/PropertyTree.h"
#include "game/shell/BrunchleyTrophyManager.h"
#include "game/service/Chocolates.h"
#include "game/service/Counter.h"
#include "game/service/Customer.h"
#include "game/service/CustomerGroup.h"
#include "game/service/Order.h"
#include "game/service/Product.h"
#include "game/service/Register.h"
#include "game/service/Table.h"
#include "game/service/Telephone.h"
#include "game/service/WorkerTray.h"
#include "game/shell/GameConstants.h"
#include "game/world/LoopingSounds.h"
#include "game/service/ObjectManager.h"
#include "game/service/QueueManager.h"
#include "game/service/ServiceTasks.h"
#include "game/world/ActorTask.h"
#include "tests/game/scenes/WholeDayTestSupport.h"
#include "tests/support/RowNames.h"

#include <algorithm>

namespace {

using ServiceTesting::ServiceDay;

// A cleaner who takes every cleaning nobody owns.
class WillingCleaner : public B2Person {
public:
    WillingCleaner()
        : B2Person("INGAME_PERSON_CLEANER")
    {
        SetType("cleaner");
    }

    // The base class answers first; the extra clause adds cleaning tasks without an owner. For a
    // task that isn't a TableTask the cast gives null, which ends the check before IsCleaningTask
    // is called. A cleaning order that still belongs to the heroine is refused by this clause, so
    // the cleaner gets it only once the order has been released.
    bool AcceptTask(B2Task* task) const override
    {
        const auto* table = dynamic_cast<const TableTask*>(task);
        return B2Person::AcceptTask(task) || (table && table->IsCleaningTask() && !task->GetOwner());
    }
};

class ServicePoints : public ServiceDay {
protected:
    // A group of the sample's students as the schedule sends it.
    static CustomerGroup* Group(int32_t place)
    {
        // The group is made directly, without waiting for the day's schedule, so a test holds its
        // pointer at once. It still enters the manager's list of groups, which the combined
        // payment test searches for payers.
        SpawnDescription record;
        record.type = "CUSTOMER_STUDENT";
        record.place = place;
        record.male = 1;
        return g_PeopleManager->CreateGroup(record, g_Grid->GetEntryNode());
    }

    // A fresh person that pays at the register's next collection.
    static void AddPayer() { g_QueueManager->AddPayingCustomer(g_PeopleManager->CreatePerson("INGAME_PERSON_PAYER")); }

    // Null means the actor has no task at the moment. The result is const, so callers cast to a
    // const task type when they ask what kind of work is running.
    static const B2Task* CurrentTaskOf(const Actor* actor) { return actor->GetCurrentTask(); }
};

// The bonus is the whole change of money expected, since these bare payers bring no price of their
// own: one payer leaves the money as it was. The label is read only from two payers up.
struct PayersCase {
    const char* name;
    int32_t payers;
    int32_t bonus;
    const char* label;
};

class RegisterPayments : public ServicePoints, public ::testing::WithParamInterface<PayersCase> { };

// The payers are put straight into the paying queue and the register task is completed by hand,
// with no walk and no frames in between. Money, floater and trophy chain can therefore be compared
// right after the call.
TEST_P(RegisterPayments, CollectOnePaymentPerPayerWithTheBonusOfTheirNumber)
{
    const PayersCase& row = GetParam();
    BrunchleyTrophyManager* trophies = GetCurrentPlayer()->GetTrophyManager();
    trophies->CheckPaymentChain();
    const int32_t chainBefore = trophies->GetPaymentChain();
    for (int32_t i = 0; i < row.payers; ++i)
        AddPayer();
    // The money is read after the payers have joined the queue, so the difference holds nothing
    // but the collection itself.
    const int32_t before = Money();

    RegisterTask(g_ObjectManager->GetRegister()).Complete();
    EXPECT_EQ(Money() - before, row.bonus);
    EXPECT_EQ(Played("SOUND_REGISTER_END"), row.payers > 0);
    const std::vector<std::string> floaters = FloaterTexts();
    // Two payers are the least that make a combo: one floater appears and the chain grows by
    // exactly one, whatever the number of payers. With nobody or one payer there is no floater and
    // the chain stands at 0.
    if (row.payers >= 2) {
        EXPECT_EQ(floaters, std::vector<std::string> { row.label });
        EXPECT_EQ(trophies->GetPaymentChain(), chainBefore + 1);
    } else {
        EXPECT_TRUE(floaters.empty());
        EXPECT_EQ(trophies->GetPaymentChain(), 0) << "a single payment breaks the chain";
    }
}

// The bonus rises 10, 25, 50 and then stays: five payers also bring 50, though the floater still
// names all five. The rows for nobody and one cover both sides of the end sound, which needs at
// least one payer.
INSTANTIATE_TEST_SUITE_P(Register, RegisterPayments,
    ::testing::Values(PayersCase { "Nobody", 0, 0, "" }, PayersCase { "One", 1, 0, "" },
        PayersCase { "Two", 2, 10, "2 customers pay +10" }, PayersCase { "Three", 3, 25, "3 customers pay +25" },
        PayersCase { "Four", 4, 50, "4 customers pay +50" }, PayersCase { "Five", 5, 50, "5 customers pay +50" }),
    TestSupport::RowsNamedBy(&PayersCase::name));

// Selection is what guards the register against double orders: the first click selects it and
// queues the task, and it stays selected until the heroine has done the work. A click in between
// gives its sound and nothing else.
TEST_F(ServicePoints, ARegisterClickSendsTheHeroineOnceAndHerWorkDeselectsIt)
{
    ::Register* cashRegister = g_ObjectManager->GetRegister();
    ASSERT_NE(cashRegister, nullptr);
    EXPECT_EQ(cashRegister->GetType(), "register");
    const boost::shared_ptr<DSound> click = FindGameSound("SOUND_REGISTER_PAY_1", "sound");
    ASSERT_TRUE(click);
    cashRegister->HighlightClicked();
    EXPECT_TRUE(Played("SOUND_REGISTER_PAY_1"));
    // The sound is stopped here so that the next check can't be met by the first click still
    // playing.
    click->Stop();
    cashRegister->HighlightClicked();
    EXPECT_TRUE(Played("SOUND_REGISTER_PAY_1")) << "the second click still rings";
    EXPECT_EQ(CountPending("RegisterTask"), 1) << "a second click while selected queues nothing";
    EXPECT_TRUE(cashRegister->IsSelected());

    // Someone has to be paying, because a collection from an empty queue plays no end sound and
    // the last check would fail.
    AddPayer();
    ASSERT_TRUE(RunUntil([&] { return !cashRegister->IsSelected(); }));
    EXPECT_EQ(heroine->GetGridNode(), cashRegister->GetWorkNode());
    EXPECT_TRUE(Played("SOUND_REGISTER_END"));
}

// Selection and ringing are separate states. A click selects the telephone whether it rings or
// not, and the heroine walks there in both cases; only the ringing one is answered with a hang-up
// sound. Both walks must end with the telephone deselected, or it would take no further click.
TEST_F(ServicePoints, TheTelephoneIsAnsweredOnlyWhileItRings)
{
    Telephone* telephone = g_ObjectManager->GetTelephone();
    ASSERT_NE(telephone, nullptr);
    EXPECT_FALSE(telephone->GetEffect()->IsVisible());

    // Silent: she walks there for nothing and the telephone lets go.
    telephone->HighlightClicked();
    EXPECT_TRUE(telephone->IsSelected());
    ASSERT_TRUE(RunUntil([&] { return !telephone->IsSelected(); }));
    EXPECT_EQ(heroine->GetGridNode(), telephone->GetWorkNode());
    EXPECT_EQ(CountPending("TelephoneTask"), 0);

    telephone->Ring();
    EXPECT_TRUE(telephone->IsRinging());
    EXPECT_TRUE(telephone->GetEffect()->IsVisible());
    // Looping sounds are counted by their users. Ringing adds one and the answer must give it
    // back, otherwise the loop would go on after the call.
    EXPECT_EQ(LoopingSounds::GetUsers("SOUND_PHONE_RINGS"), 1);
    telephone->HighlightClicked();
    ASSERT_TRUE(RunUntil([&] { return !telephone->IsRinging(); }));
    EXPECT_EQ(LoopingSounds::GetUsers("SOUND_PHONE_RINGS"), 0) << "the ring stops";
    EXPECT_FALSE(telephone->GetEffect()->IsVisible());
    EXPECT_TRUE(Played("SOUND_PHONE_HANG_UP"));
    // The ring may end some frames before the telephone is deselected, so each is waited for on
    // its own.
    ASSERT_TRUE(RunUntil([&] { return !telephone->IsSelected(); }));
}

// A script's own orders to a person: the register and the telephone work
// are hers, not anybody's who is free.
TEST_F(ServicePoints, HerOwnOrdersTakeThePayAndAnswerTheTelephone)
{
    Telephone* telephone = g_ObjectManager->GetTelephone();
    ASSERT_NE(telephone, nullptr);
    AddPayer();
    telephone->Ring();
    heroine->QReceivePay();
    heroine->QAnswerPhone();
    // Each matching task is written down with its type and owner in pending order. One comparison
    // then covers the number of tasks, their order and whose they are; other pending work is
    // passed over.
    std::vector<std::string> mine;
    for (const auto& task : g_TaskManager->GetPendingTasks()) {
        if (task->GetType() == "RegisterTask" || task->GetType() == "TelephoneTask")
            mine.push_back(task->GetType() + (task->GetOwner() == heroine ? " of hers" : " of anybody"));
    }
    EXPECT_EQ(mine, (std::vector<std::string> { "RegisterTask of hers", "TelephoneTask of hers" }));
    EXPECT_TRUE(RunUntil([&] { return !telephone->IsRinging() && Played("SOUND_REGISTER_END"); }));
}

TEST_F(ServicePoints, TreatsSpeedTheHeroineUpOneAtATimeUntilThePlateIsEmpty)
{
    Chocolates* plate = g_ObjectManager->GetChocolates();
    ASSERT_NE(plate, nullptr);
    // Four frames stand for three treats and the empty plate, so the frame shown equals the treats
    // eaten: 3 left is frame 0, 2 left is frame 1, none left is frame 3.
    ASSERT_EQ(plate->GetFrameCount(), 4);
    EXPECT_EQ(plate->GetTreatsLeft(), 3);
    EXPECT_EQ(plate->GetCurrentFrame(), 0);
    // Her walk time is taken as the reference for the whole test, so she must have finished what
    // the day's start gave her before it is read.
    ASSERT_TRUE(RunUntil([&] { return heroine->IsIdle() && !heroine->IsWalking(); }));
    const int32_t walkTime = heroine->GetWalkTimePerNode();
    const float factor = GetConstantFloat("CHOCOLATES_MULTIPLIER");

    plate->HighlightClicked();
    ASSERT_TRUE(RunUntil([&] { return plate->GetBoostLeft() > 0; }));
    EXPECT_EQ(plate->GetTreatsLeft(), 2);
    EXPECT_EQ(plate->GetCurrentFrame(), 1);
    // The walk time is a duration per node, so a smaller number is a faster walk. The product is
    // cut to a whole number, not rounded, and the expectation has to do the same.
    EXPECT_EQ(heroine->GetWalkTimePerNode(), static_cast<int32_t>(static_cast<float>(walkTime) * factor));
    EXPECT_TRUE(Played("SOUND_SPEEDUP"));

    // During the boost a click sends her there for nothing.
    plate->HighlightClicked();
    ASSERT_TRUE(RunUntil([&] { return !plate->IsSelected(); }, 3000));
    EXPECT_EQ(plate->GetTreatsLeft(), 2);
    ASSERT_TRUE(RunUntil([&] { return plate->GetBoostLeft() == 0; }));
    EXPECT_EQ(heroine->GetWalkTimePerNode(), walkTime) << "she walks as before the treat";

    // The second and third treat each wait for the last boost to run out, because a click during a
    // boost takes nothing from the plate and the frame would not move on.
    for (int32_t treat = 2; treat <= 3; ++treat) {
        plate->HighlightClicked();
        ASSERT_TRUE(RunUntil([&] { return plate->GetBoostLeft() > 0; }));
        EXPECT_EQ(plate->GetCurrentFrame(), treat);
        ASSERT_TRUE(RunUntil([&] { return plate->GetBoostLeft() == 0; }));
    }
    EXPECT_FALSE(plate->IsAvailable());
    EXPECT_EQ(plate->GetHighlight(), nullptr) << "an empty plate cannot be clicked";
}

// Both expected values are walk times per node: "during" while the treat works, "after" once its
// time is up. The snow multiplies the day's walk time, so 1.5 makes everybody slower.
struct BoostCase {
    const char* name;
    float snow;
    // Null: the data's factor.
    const char* factor;
    bool cutScene;
    int32_t during;
    int32_t after;
};

class TreatBoost : public ServicePoints, public ::testing::WithParamInterface<BoostCase> { };

// The boost ends with her walk as the day gives it (snow and bought speed
// kept) or at the cut-scene's pace, and nobody else's walk changes; no factor
// stops her walk altogether.
TEST_P(TreatBoost, EndsWithTheWalkTheDayGivesHer)
{
    const BoostCase& row = GetParam();
    // Stores a value among the game's basic properties under a constant's name, so the constant
    // read later gives the row's number. It has to run before the walk times are set and the treat
    // is taken, as both work from these values.
    const auto store = [this](const char* name, const char* type, const std::string& value) {
        game->GetBasicProperties()->Store(boost::make_shared<Qor2::PropertyValue>(name, type, value));
    };
    store("PEOPLE_DEFAULT_WALK_SPEED", "Integer", "300");
    store("PEOPLE_MOVIE_WALK_SPEED", "Integer", "400");
    if (row.factor)
        store("CHOCOLATES_MULTIPLIER", "Float", row.factor);
    g_PeopleManager->SetSnowSpeedMultiplier(row.snow);
    g_PeopleManager->SetWalkTimes(300, true);
    Chocolates* plate = g_ObjectManager->GetChocolates();
    ASSERT_NE(plate, nullptr);
    // The cleaner is a bystander with an odd walk time of 123. It must be the same at the end,
    // which shows that neither the boost nor its end touches anyone but the heroine.
    B2Person* cleaner = g_PeopleManager->CreateCleaner();
    cleaner->SetWalkTimePerNode(123);

    // The task lives on the stack and only tells the plate who is eating. Calling OnWorkStart
    // directly skips the walk to the plate, so the boost starts at a known moment.
    ActorTask treat(plate);
    treat.SetOwner(heroine);
    ASSERT_TRUE(plate->OnWorkStart(&treat));
    EXPECT_EQ(heroine->GetWalkTimePerNode(), row.during);
    career->SetPlayingMovie(row.cutScene);
    // All but the last unit of the boost passes in one tick and the final unit in the next. The
    // two checks around it pin the end to the exact duration: one unit earlier she is still
    // boosted.
    plate->OnTick(GetConstantInteger("CHOCOLATES_DURATION") - 1);
    EXPECT_EQ(heroine->GetWalkTimePerNode(), row.during) << "still boosted";
    plate->OnTick(1);
    // The cut-scene is switched off before her walk is read. A result of 400 therefore shows that
    // the pace was chosen in the tick that ended the boost and was kept afterwards.
    career->SetPlayingMovie(false);
    EXPECT_EQ(plate->GetBoostLeft(), 0);
    EXPECT_EQ(heroine->GetWalkTimePerNode(), row.after);
    EXPECT_EQ(cleaner->GetWalkTimePerNode(), 123);
}

// The plain day gives 300, halved to 150 by the data's factor. With snow it is 300 * 1.5 = 450,
// halved to 225, and 450 comes back afterwards. If the boost ends in a cut-scene she gets the
// movie pace of 400 without the snow, not 600. A factor of 0 would make the walk time 0, so it is
// held at 1.
INSTANTIATE_TEST_SUITE_P(Chocolates, TreatBoost,
    ::testing::Values(BoostCase { "PlainDay", 1.0f, nullptr, false, 150, 300 },
        BoostCase { "SnowyDay", 1.5f, nullptr, false, 225, 450 },
        BoostCase { "DuringACutScene", 1.5f, nullptr, true, 225, 400 },
        BoostCase { "NoFactor", 1.0f, "0", false, 1, 300 }),
    TestSupport::RowsNamedBy(&BoostCase::name));

// Runs the same table through two cleanings. In the first the heroine's own order passes to a
// cleaner who accepts it; in the second the cleaner accepts nothing and she does the work herself.
// The plates tell how far a cleaning is: EMPTY asks for it, SIGN_FADING means somebody is at work,
// NONE means the table is clear.
TEST_F(ServicePoints, CleaningGoesToAWillingCleanerOrElseTheHeroineCleansAndTheTableIsClear)
{
    Table* table = g_ObjectManager->GetTables().front().Get();
    ASSERT_EQ(table->GetNumChairs(), 2);
    ASSERT_TRUE(RunUntil([&] { return heroine->IsIdle() && !heroine->IsWalking(); }));

    // Her own cleaning order is handed on to the cleaner.
    auto* cleaner = new WillingCleaner();
    g_PeopleManager->AddWorker(cleaner);
    // The cleaner joins the heroine's parent node and gets a place on the grid, so that he is part
    // of the scene and has somewhere to walk from.
    Qor2::GameNode::SetParent(cleaner, heroine->GetParent());
    cleaner->SetPosition(g_Grid->GetNode(44, 8));
    table->SetPlateState(TABLE_PLATES_EMPTY);
    heroine->QWorkOnTable(table);
    ASSERT_TRUE(RunUntil([&] { return dynamic_cast<const TableTask*>(CurrentTaskOf(cleaner)); }));
    EXPECT_EQ(cleaner->GetAnimation(), "CLEAN");
    EXPECT_NE(heroine->GetAnimation(), "CLEAN") << "her own order was handed on";
    EXPECT_EQ(table->GetPlateState(), TABLE_PLATES_SIGN_FADING);
    EXPECT_EQ(LoopingSounds::GetUsers("SOUND_CLEAN_LOOP"), 1);
    ASSERT_TRUE(RunUntil([&] { return table->GetPlateState() == TABLE_PLATES_NONE; }));
    // The cleaning loop has to lose its user when the work ends, just as the telephone's ring
    // does.
    EXPECT_EQ(LoopingSounds::GetUsers("SOUND_CLEAN_LOOP"), 0);
    EXPECT_EQ(GetCurrentPlayer()->GetTrophyManager()->GetCleanTables(), 1);

    // A cleaner who takes no orders leaves the player's click to her.
    g_PeopleManager->RemovePerson(cleaner);
    // The first cleaner leaves before the second comes, so that GetCleaner can only find the
    // unwilling one. The second is a plain B2Person of the same type, without the widened
    // AcceptTask.
    cleaner->SetObsolete(true);
    auto* unwilling = new B2Person("INGAME_PERSON_CLEANER");
    unwilling->SetType("cleaner");
    g_PeopleManager->AddWorker(unwilling);
    Qor2::GameNode::SetParent(unwilling, heroine->GetParent());
    unwilling->SetPosition(g_Grid->GetNode(44, 8));
    ASSERT_EQ(g_PeopleManager->GetCleaner(), unwilling);
    table->SetPlateState(TABLE_PLATES_EMPTY);
    table->HighlightClicked();
    table->HighlightClicked();
    EXPECT_EQ(CountPending("TableTask"), 1) << "a selected table queues nothing more";
    ASSERT_TRUE(RunUntil([&] { return table->GetPlateState() == TABLE_PLATES_SIGN_FADING; }));
    EXPECT_EQ(heroine->GetAnimation(), "CLEAN");
    // The cleaner is checked while the heroine is in the middle of cleaning. Checked later, an
    // idle cleaner would prove nothing, since he could have finished already.
    EXPECT_EQ(CurrentTaskOf(unwilling), nullptr);
    ASSERT_TRUE(RunUntil([&] { return table->GetPlateState() == TABLE_PLATES_NONE; }));
    EXPECT_FALSE(table->IsSelected());
}

// The table stands at column 20, so workerColumn puts the heroine to its right (22) or to its left
// (18).
struct SideCase {
    const char* name;
    int32_t chairs;
    int32_t workerColumn;
    const char* animation;
};

class CleaningSide : public ServicePoints, public ::testing::WithParamInterface<SideCase> { };

// A table of one chair is cleaned from its side; a bigger one from the front.
TEST_P(CleaningSide, TheAnimationFollowsTheTablesSide)
{
    const SideCase& row = GetParam();
    // The table is built from a property node by the game's own factory, as data would build it,
    // because the sample's first table has two chairs and the test needs one with a single chair.
    auto node = boost::make_shared<Qor2::PropertyNode>("b2object", row.chairs == 1 ? "Table1" : "Table2");
    node->AddValue(new Qor2::PropertyValue("image", "TABLE2", true));
    const auto chairs = node->AddVector("chairs");
    for (int32_t i = 0; i < row.chairs; ++i) {
        const auto chair = chairs->AddNode(i == 0 ? "LEFT" : "RIGHT", "Chair");
        chair->AddValue(new Qor2::PropertyValue("chairx", i == 0 ? -24 : 24));
        chair->AddValue(new Qor2::PropertyValue("chairy", 0));
    }
    // This table is held by the smart pointer alone and is never added to the manager's tables.
    // The cast gives null if the factory makes something else, which the next line catches.
    Qor2::SmartPtr<Table> table(dynamic_cast<Table*>(game->GetObjectFactory()->Create(node)));
    ASSERT_TRUE(table);
    table->ReadProperties(*node);
    table->SetPosition(g_Grid->GetNode(20, 20));
    table->SetPlateState(TABLE_PLATES_EMPTY);
    heroine->SetPosition(g_Grid->GetNode(row.workerColumn, 22));

    TableTask task(table.Get());
    task.SetOwner(heroine);
    // Start chooses the animation from the two positions and the number of chairs, so both must be
    // set before it. No frame has to run.
    ASSERT_TRUE(task.Start());
    EXPECT_EQ(heroine->GetAnimation(), row.animation);
    task.Complete();
}

// The animation names the side the heroine turns to. At column 22 the table at 20 is on her left,
// hence CLEAN_LEFT; at 18 it is on her right. With two chairs column 22 gives plain CLEAN, so the
// side no longer matters.
INSTANTIATE_TEST_SUITE_P(Tables, CleaningSide,
    ::testing::Values(SideCase { "OneChairLeftOfHer", 1, 22, "CLEAN_LEFT" },
        SideCase { "OneChairRightOfHer", 1, 18, "CLEAN_RIGHT" }, SideCase { "TwoChairs", 2, 22, "CLEAN" }),
    TestSupport::RowsNamedBy(&SideCase::name));

TEST_F(ServicePoints, ServingATableGroupThatHasNotOrderedHandsNothingOver)
{
    Table* table = g_ObjectManager->GetTables().front().Get();
    CustomerGroup* group = Group(SPAWN_PLACE_TABLE);
    table->SetCustomerGroup(group);
    g_WorkerTray->Init(4);
    g_WorkerTray->QueueProduct(g_ObjectManager->FindProduct("COFFEE"), false);
    // The item is marked as no longer queued, and the order below asks for exactly this product.
    // The group's state is then the only thing left that can keep the coffee on the tray.
    g_WorkerTray->GetItems().front().queuedstate = QUEUED_STATE_NOT_QUEUED;
    group->GetOrder()->SetProducts(false, 0, true, { "COFFEE" });
    ASSERT_NE(group->GetState(), GROUP_STATE_ORDERED_AT_TABLE);

    TableTask task(table);
    task.SetOwner(heroine);
    ASSERT_TRUE(task.Start());
    // A visit with nothing to do takes no time. It still starts and completes normally, and
    // neither the tray item nor the order changes.
    EXPECT_EQ(task.GetDuration(), 0);
    task.Complete();
    EXPECT_FALSE(g_WorkerTray->GetItems().front().removing);
    EXPECT_TRUE(group->GetOrder()->HasProduct("COFFEE"));
    // The group was put at the table by hand, so it is taken off again before the day is torn
    // down.
    table->SetCustomerGroup(nullptr);
}

// A serve task belongs to its group, and a group has at most one. The first half covers a pending
// task, removed when the group leaves angry; the second covers one the heroine is already working
// on.
TEST_F(ServicePoints, ACounterGroupHasOneServeTaskWhichLeavesWithTheGroup)
{
    CustomerGroup* angry = Group(SPAWN_PLACE_COUNTER);
    Customer* first = angry->GetMembers().front();
    first->HighlightClicked();
    first->HighlightClicked();
    EXPECT_EQ(CountPending("ServeCustomersTask"), 1);
    EXPECT_TRUE(first->IsSelected());
    EXPECT_TRUE(g_TaskManager->FindServeCustomersTask(angry, false));
    angry->LeaveAngry();
    EXPECT_FALSE(g_TaskManager->FindServeCustomersTask(angry, false));

    // A running serve task is dropped by its worker when its group goes.
    CustomerGroup* other = Group(SPAWN_PLACE_COUNTER);
    ASSERT_TRUE(g_TaskManager->QueueServeCustomersTask(other));
    // A refusal is reported as false, so a caller can tell a new task from one that was there
    // before.
    EXPECT_FALSE(g_TaskManager->QueueServeCustomersTask(other));
    ASSERT_TRUE(RunUntil([&] { return dynamic_cast<const ServeCustomersTask*>(CurrentTaskOf(heroine)); }));
    g_PeopleManager->OnGroupGone(other);
    EXPECT_EQ(CurrentTaskOf(heroine), nullptr);
    EXPECT_FALSE(g_TaskManager->FindServeCustomersTask(other, false)) << "neither pending nor active";
}

// Papers are listed in tray order. The flag is the expected answer of IsServed, which is how a
// held patience shows from outside.
struct PaperCase {
    const char* name;
    std::vector<std::string> papers;
    bool patienceHeld;
};

class Newspapers : public ServicePoints, public ::testing::WithParamInterface<PaperCase> { };

// A counter group served its order is handed the first newspaper of the
// tray, if any: any lifts its mood to the best, a pink one also holds its
// patience. The served order brings its bag, and a content group counts.
TEST_P(Newspapers, TheFirstNewspaperOnTheTrayGoesToTheServedGroup)
{
    const PaperCase& row = GetParam();
    CustomerGroup* group = Group(SPAWN_PLACE_COUNTER);
    // Serving needs a group that has ordered; in any earlier state nothing would be handed over.
    // Only then is its own order replaced by a single coffee, so the tray can hold exactly what it
    // wants.
    ASSERT_TRUE(RunUntil([group] { return group->GetState() == GROUP_STATE_ORDERED_AT_COUNTER; }));
    group->GetOrder()->SetProducts(false, 0, true, { "COFFEE" });
    // ChangeMood takes a difference, not a mood. From 4 this adds -2, from 1 it adds 1, and the
    // group ends at 2 either way, low enough for a rise to be seen.
    group->ChangeMood(2 - group->GetMood());
    g_WorkerTray->Init(4);
    std::vector<TrayItem>& items = g_WorkerTray->GetItems();
    Product* coffee = g_ObjectManager->FindProduct("COFFEE");
    g_WorkerTray->QueueProduct(coffee, false);
    items.back().queuedstate = QUEUED_STATE_NOT_QUEUED;
    // Each paper is queued as a coffee and then renamed, so the name alone makes it a newspaper.
    // The real coffee stays at index 0, which puts paper i at index i + 1. The vector may grow
    // meanwhile: items refers to the vector itself, not to an element.
    for (const std::string& paper : row.papers) {
        g_WorkerTray->QueueProduct(coffee, false);
        items.back().queuedstate = QUEUED_STATE_NOT_QUEUED;
        items.back().name = paper;
    }
    const int32_t happy = level->GetStatistics().m_CustomersHappy;
    Counter* counter = g_ObjectManager->GetCounter();
    ASSERT_NE(counter, nullptr);
    ASSERT_EQ(counter->GetBagNode()->GetFirstChild(), nullptr);

    ServeCustomersTask(group).Complete();
    EXPECT_TRUE(items.front().removing) << "the order is served";
    EXPECT_NE(counter->GetBagNode()->GetFirstChild(), nullptr) << "its bag stands on the counter";
    EXPECT_EQ(level->GetStatistics().m_CustomersHappy, happy + 1);
    // Without a paper, good service lifts the mood by one, from 2 to 3. With any paper it goes
    // straight to the top.
    EXPECT_EQ(group->GetMood(), row.papers.empty() ? 3 : kGroupMoodEcstatic);
    EXPECT_EQ(group->IsServed(), row.patienceHeld);
    for (size_t i = 0; i < row.papers.size(); ++i)
        EXPECT_EQ(items[i + 1].removing, i == 0) << row.papers[i] << ": only the first is handed over";
}

// The last row has both colours with the grey one in front. The pink paper stays on the tray and
// patience isn't held, so it is the order on the tray that decides, not the better paper.
INSTANTIATE_TEST_SUITE_P(Counter, Newspapers,
    ::testing::Values(PaperCase { "None", {}, false }, PaperCase { "Pink", { "NEWSPAPER_PINK" }, true },
        PaperCase { "Grey", { "NEWSPAPER_GREY" }, false },
        PaperCase { "GreyBeforePink", { "NEWSPAPER_GREY", "NEWSPAPER_PINK" }, false }),
    TestSupport::RowsNamedBy(&PaperCase::name));

// What a group owes at the register: its products and its tip by mood.
int32_t Owed(const CustomerGroup& group)
{
    // Tips begin at mood 2, which reads entry 0 of the group's list; mood 4 reads entry 2. Below 2
    // the index would be negative, so the mood is tested first. The tip is scaled by the upgrade
    // for its kind of group and then cut to a whole number, separately for each group, so two
    // groups can't be summed before the cut.
    int32_t tip = 0;
    const int32_t mood = group.GetMood();
    if (mood >= 2 && group.GetTips()[static_cast<size_t>(mood - 2)] > 0) {
        tip = group.GetTips()[static_cast<size_t>(mood - 2)] * GetConstantInteger("MONEY_TIPS_MP_NORMAL");
        tip = static_cast<int32_t>(static_cast<float>(tip)
            * (group.IsTableGroup() ? g_UpgradeManager->m_TableTipMultiplier
                                    : g_UpgradeManager->m_CounterTipMultiplier));
    }
    return GetConstantInteger("MONEY_PER_PRODUCT") * group.GetOrder()->GetTimedOrdered()
        * group.GetOrder()->GetOriginalOrderSize()
        + tip;
}

// A counter group and a table group of the sample's students, sent in
// together while the schedule stands still (nobody else takes their
// places), served by clicks through the game's input, pay at one press of
// the register, which waits for both; the table is cleaned after.
TEST_F(ServicePoints, ACounterAndATableGroupPayAtOneCollectionAndTheTableIsCleaned)
{
    career->SetPlaying(false);
    ASSERT_TRUE(g_PeopleManager->GetGroups().empty());
    CustomerGroup* counterGroup = Group(SPAWN_PLACE_COUNTER);
    CustomerGroup* tableGroup = Group(SPAWN_PLACE_TABLE);
    ASSERT_TRUE(counterGroup->WalkToQueue(false));
    ASSERT_TRUE(tableGroup->WalkToTable(false));
    // The two groups show that they are ready to pay in different ways: the counter group by
    // IsDone, the table group by its state.
    const auto bothWait = [&] { return counterGroup->IsDone() && tableGroup->GetState() == GROUP_STATE_PAYING; };
    const auto anyPayer = [] {
        for (const auto& group : g_PeopleManager->GetGroups()) {
            if (group->IsDone())
                return true;
        }
        return false;
    };
    WholeDayTesting::DayDriver driver(*level);
    bool collected = false;
    // The driver asks this before it goes to the register. Once collecting has begun bothWait
    // turns false as groups are paid off, so the flag keeps the answer true until the end.
    driver.collects = [&] { return collected || bothWait(); };
    // One step is one frame with at most one click before it. The click is sent as move, press and
    // release at the same point, so it takes the path of a real mouse through the game's input.
    const auto step = [&] {
        if (const std::optional<WholeDayTesting::Click> click = driver.Next()) {
            for (const int32_t id : { Qor2::MSG_MOUSE_MOVE, Qor2::MSG_LBUTTON_DOWN, Qor2::MSG_LBUTTON_UP }) {
                game->GetMessageSender()->Send(
                    Qor2::Message(id, boost::make_shared<Qor2::MouseMessageData>(0, click->at.x, click->at.y, false)));
            }
        }
        Frame();
    };

    int32_t frames = 0;
    for (; frames < 10000 && !bothWait(); ++frames)
        step();
    ASSERT_TRUE(bothWait()) << "counter group state " << counterGroup->GetState() << ", table group state "
                            << tableGroup->GetState();
    // What the groups owe, the money so far and the table are all read before the collection,
    // since a paid group leaves and can't be asked afterwards. The combo for two is added once for
    // the pair, not once per group.
    const int32_t expected = Owed(*counterGroup) + Owed(*tableGroup) + GetConstantInteger("MONEY_PAY_COMBO_2");
    const int32_t before = Money();
    Table* place = tableGroup->GetTable();
    ASSERT_NE(place, nullptr);
    collected = true;
    for (frames = 0; frames < 2000 && anyPayer(); ++frames)
        step();
    ASSERT_FALSE(anyPayer()) << "the payers were never collected";
    EXPECT_EQ(Money() - before, expected);
    EXPECT_EQ(FloaterTexts().back(), "2 customers pay +10");

    // Cleaning is also done by the driver's clicks, so the same steps go on. The limit on frames
    // turns a table that never gets clean into a failed check instead of an endless loop.
    for (frames = 0; frames < 2000 && place->GetPlateState() != TABLE_PLATES_NONE; ++frames)
        step();
    EXPECT_EQ(place->GetPlateState(), TABLE_PLATES_NONE) << "the table was cleaned";
}

} // namespace
