// Appliances: their products and slots from the description, and where a
// product offered to them goes.
#include "tests/game/service/KitchenTestSupport.h"

#include "engine/scene/ModifierLocation.h"
#include "game/service/Slot.h"

namespace {

using KitchenTesting::KitchenFixture;

// The sample board: three products, two slots apart from the one with its
// own "slotx", the first accepting MEAT_READY alone.
constexpr const char* kBoard = R"(<Node id="BOARD_1" slotx="10" slotdx="30" sloty="5">
    <Vector id="products"><P name="MEAT" x="40" y="-8"/><P name="CAKE"/><P/><P name="MISTLETOE_WHITE"/></Vector>
    <Vector id="slots">
        <Slot><Vector id="accepts"><A name="MEAT_READY"/></Vector></Slot>
        <Slot slotx="100"/>
        <Slot/>
    </Vector>
</Node>)";

// Builds a board from a short XML description and checks what comes of it: its products, its
// slots, and where a product offered to it ends up. SetUp defines the flight constants and then
// makes the board that most tests use, Loose puts a product to offer into the world, and Frames
// ticks the world's tree so that flights and removals are carried out. MoveToAppliance hands over
// a copy, so the tests look for that copy in a slot or at the back of the product manager's list.
// Tests about locked products make further boards, after the locks and the day are set.
class ApplianceTest : public KitchenFixture {
protected:
    void SetUp() override
    {
        KitchenFixture::SetUp();
        // At the default 50 ms a frame, 200 ms is four frames and 300 ms is six; the frame counts
        // in the flight tests depend on these values.
        Define(R"(<Integer id="TREE_FRUIT_FLY_TIME" value="200"/>
            <Integer id="MEAT_FISH_SKILLET_FLY_TIME" value="300"/>
            <Integer id="MEAT_FISH_SKILLET_FLY_PATH_SMOOTH_FACTOR" value="4"/>)");
        board = MakeAppliance(kBoard);
    }

    // A product standing elsewhere, offered to the board.
    Product* Loose(const std::string& base, const std::string& state = std::string())
    {
        Product* product = g_ProductManager->CreateProduct(base);
        product->SetState(state);
        product->SetPosition(300.0f, 200.0f);
        // The parent is the world and not the board, so an accepted copy has to have its position
        // converted to the board's coordinates.
        Qor2::GameNode::SetParent(product, world.Get());
        return product;
    }

    // Ticks the world's tree alone, so a node advances only while it hangs somewhere below the
    // world.
    void Frames(int32_t count, int32_t ms = 50)
    {
        for (int32_t i = 0; i < count; ++i)
            Qor2::TaskTickUpdate::UpdateTree(world.Get(), ms);
    }

    Appliance* board = nullptr;
};

TEST_F(ApplianceTest, TheDescriptionGivesProductsSlotsAndTheName)
{
    EXPECT_EQ(board->GetName(), "BOARD_1");
    // The description lists four products, but the one without a name is skipped with a log
    // message, which leaves three.
    ASSERT_EQ(board->GetProducts().size(), 3u);
    Product* meat = board->GetProduct("MEAT");
    ASSERT_NE(meat, nullptr);
    EXPECT_EQ(meat->GetParent(), board);
    EXPECT_EQ(meat->GetAppliance(), board);
    EXPECT_EQ(meat->GetX(), 40.0f);
    EXPECT_EQ(meat->GetY(), -8.0f);
    EXPECT_TRUE(LogContains("Appliance 'BOARD_1' - product is missing a 'name'"));
    // Base name and full name find it alike.
    meat->SetState("READY");
    EXPECT_EQ(board->GetProduct("MEAT_READY"), meat);
    EXPECT_EQ(board->GetProduct("MEAT"), meat);
    EXPECT_EQ(board->GetProduct("TEA"), nullptr);

    ASSERT_EQ(board->GetNumSlots(), 3);
    // A slot without its own "slotx" stands at slotx + index * slotdx. Slot 0 is at 10 + 0 * 30 =
    // 10 and slot 2 at 10 + 2 * 30 = 70; slot 1 gives 100 itself but still uses up its index.
    EXPECT_EQ(board->GetSlot(0)->GetX(), 10.0f);
    EXPECT_EQ(board->GetSlot(1)->GetX(), 100.0f);
    EXPECT_EQ(board->GetSlot(2)->GetX(), 70.0f);
    EXPECT_EQ(board->GetSlot(2)->GetY(), 5.0f);
    EXPECT_EQ(board->GetSlot(3), nullptr);
    EXPECT_EQ(board->GetSlot(-1), nullptr);
    EXPECT_EQ(board->GetSlot(0)->GetParent(), board);
}

TEST_F(ApplianceTest, ASlotAcceptsTheExactNameWithItsState)
{
    const Slot* picky = board->GetSlot(0);
    const Slot* open = board->GetSlot(1);
    Product* meat = Loose("MEAT");
    // Bare "MEAT" is not "MEAT_READY", so the first slot refuses it until the state is set. A slot
    // without an "accepts" list takes it in either state.
    EXPECT_FALSE(picky->Accepts(meat));
    EXPECT_TRUE(open->Accepts(meat));
    meat->SetState("READY");
    EXPECT_TRUE(picky->Accepts(meat));
    EXPECT_FALSE(picky->Accepts(nullptr));
    // All three count for ready meat: the first by its list, the other two because they have none.
    EXPECT_EQ(board->GetNumProductSlots(meat), 3);
    EXPECT_EQ(board->GetNumProductSlotsOpen(meat), 3);
}

// One offer to a fresh board. The base and state together decide the route, and the label becomes
// the test's name, so it may hold letters and digits only.
struct RouteCase {
    const char* label;
    const char* base;
    const char* state;
    // Slots filled before the offer.
    int32_t filled;
    // The expected return value of MoveToAppliance.
    bool taken;
    // The slot that holds the copy afterwards; -1 none.
    int32_t slot;
};

class Routing : public ApplianceTest, public ::testing::WithParamInterface<RouteCase> { };

TEST_P(Routing, AnOfferedProductGoesWhereItsNameSays)
{
    const RouteCase& row = GetParam();
    // Fillers are put straight into the slots from the left, past any "accepts" list, so the first
    // free slot has the index "filled".
    for (int32_t i = 0; i < row.filled; ++i)
        board->GetSlot(i)->SetProduct(Loose("FILLER"));
    Product* offered = Loose(row.base, row.state);
    // Counted after the fillers and the offered product exist, so the offer alone accounts for the
    // one extra product.
    const size_t made = g_ProductManager->GetProducts().size();
    EXPECT_EQ(offered->MoveToAppliance(board), row.taken);
    // Always a copy, registered with the manager, taken or not.
    EXPECT_EQ(g_ProductManager->GetProducts().size(), made + 1);
    EXPECT_EQ(offered->GetParent(), world.Get());
    Product* copy = g_ProductManager->GetProducts().back().Get();
    // Compares each slot that was free before the offer: the copy must be in the expected one and
    // in no other. With slot -1 no index matches, so none may hold it.
    for (int32_t i = row.filled; i < board->GetNumSlots(); ++i)
        EXPECT_EQ(board->GetSlot(i)->GetProduct() == copy, i == row.slot) << "slot " << i;
}

// Sausages and ready meat go to the first free slot, while plain mistletoe passes over slot 0,
// whose list does not name it, and lands in slot 1. The ready turkey is refused although slots 1
// and 2 are empty and take any name, so its route does not fall back on open slots.
INSTANTIATE_TEST_SUITE_P(Appliance, Routing,
    ::testing::Values(RouteCase { "SausageWithFullSlotsIsRefused", "SAUSAGE", "RAW", 3, false, -1 },
        RouteCase { "SausageFliesToTheFirstFreeSlot", "SAUSAGE", "RAW", 1, true, 1 },
        RouteCase { "ReadyMeatCountsAsMeatAndFillsTheFirstFreeSlot", "MEAT", "READY", 0, true, 0 },
        RouteCase { "MeatWithFullSlotsIsRefused", "MEAT", "READY", 3, false, -1 },
        RouteCase { "PlainMistletoeGoesToAnAcceptingSlot", "MISTLETOE", "WHITE", 0, true, 1 },
        RouteCase { "AnyOtherProductNoSlotTakesIsRefused", "CAKE", "", 3, false, -1 },
        RouteCase { "TurkeyPartMissingRefusesTheReadyTurkey", "TURKEY", "READY", 0, false, -1 }),
    [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.label); });

TEST_F(ApplianceTest, AFlightSeatsItsProductAfterThePathTime)
{
    Product* sausage = Loose("SAUSAGE", "RAW");
    ASSERT_TRUE(sausage->MoveToAppliance(board));
    // The sausage gets slot 0 although that slot's list names only MEAT_READY; this route does not
    // ask the list.
    Slot* slot = board->GetSlot(0);
    // The slot holds the copy from take-off on, which keeps it reserved, while the copy stays a
    // child of the board until it lands.
    Product* copy = slot->GetProduct();
    ASSERT_NE(copy, nullptr);
    // Flying from where the offered one stands, in the board's coordinates.
    EXPECT_EQ(copy->GetParent(), board);
    EXPECT_EQ(copy->GetX(), 300.0f - board->GetX());
    // 5 * 50 = 250 ms is still short of the 300 ms flight; three more frames make 400 ms, and the
    // copy is then seated at the slot's origin.
    Frames(5);
    EXPECT_EQ(copy->GetParent(), board);
    Frames(3);
    EXPECT_EQ(copy->GetParent(), slot);
    EXPECT_EQ(copy->GetX(), 0.0f);
    EXPECT_EQ(copy->GetY(), 0.0f);
}

TEST_F(ApplianceTest, AWhiteMistletoeFliesOntoTheBoardsOwnButton)
{
    // Here the base name itself is MISTLETOE_WHITE, unlike the routing row with base MISTLETOE and
    // state WHITE, so it heads for the board's product of that name and not for a slot.
    Product* berry = Loose("MISTLETOE_WHITE", "RIPE");
    ASSERT_TRUE(berry->MoveToAppliance(board));
    Product* copy = g_ProductManager->GetProducts().back().Get();
    // 6 * 50 = 300 ms, well past the 200 ms flight. The copy ends on the button's position but
    // remains the board's child.
    Frames(6);
    const Product* button = board->GetProduct("MISTLETOE_WHITE");
    EXPECT_FLOAT_EQ(copy->GetX(), button->GetX());
    EXPECT_FLOAT_EQ(copy->GetY(), button->GetY());
    EXPECT_EQ(copy->GetParent(), board);
}

TEST_F(ApplianceTest, ASlotLetsGoOfItsDestroyedProduct)
{
    Product* cake = Loose("CAKE");
    ASSERT_TRUE(cake->MoveToAppliance(board));
    Slot* slot = board->GetSlot(1);
    Product* copy = slot->GetProduct();
    ASSERT_NE(copy, nullptr);
    // A cake does not fly: it is the slot's child as soon as the offer is accepted, with no frame
    // in between.
    EXPECT_EQ(copy->GetParent(), slot);
    // Marking the product is not enough for this check; a frame has to run before the slot is
    // asked whether it is open.
    copy->SetDestroyed(true);
    Frames(1);
    EXPECT_TRUE(slot->IsOpen());
    EXPECT_EQ(board->GetNumSlotsFilled(), 0);
}

// Day 1 blinks the product that was locked on day 0 and that day 0 did not make.
TEST_F(ApplianceTest, ANewlyUnlockedProductBlinksTheDayAfter)
{
    // The first Day entry belongs to day index 0, so the cake is locked on that day alone.
    const auto restaurant = Description(R"(<Node id="restaurant"><Vector id="locked_products">
        <Day><Product id="CAKE"/></Day></Vector></Node>)");
    g_UpgradeManager->Load(*restaurant);
    Appliance* dayZero = MakeAppliance(kBoard);
    EXPECT_EQ(dayZero->GetProduct("CAKE"), nullptr);
    EXPECT_FALSE(IsBlinkingAsNew(*dayZero->GetProduct("MEAT")));

    // The day has to change before the next board is made, because the products are chosen and
    // marked as new while the board is built.
    GetCurrentPlayer()->SetCurrentDayIndex(1);
    Appliance* dayOne = MakeAppliance(kBoard);
    ASSERT_NE(dayOne->GetProduct("CAKE"), nullptr);
    EXPECT_TRUE(IsBlinkingAsNew(*dayOne->GetProduct("CAKE")));
    EXPECT_FALSE(IsBlinkingAsNew(*dayOne->GetProduct("MEAT")));
}

TEST_F(ApplianceTest, TheObjectManagerFilesAppliancesAndSparklesTheProductsNewToday)
{
    // This board is made by the object manager from a preset, so its description has to be found
    // under "object_descriptions" and is not handed over directly.
    Define(std::string(R"(<Node id="object_descriptions">)") + kBoard + "</Node>");
    // The preset's "objectid" names the description, and the appliance is later found by that
    // name, not by the preset's own id.
    TestSupport::WriteTextFile(
        m_Folder + "/presets/board.xml", R"(<root><Appliance id="b2object" image="BOARD" objectid="BOARD_1"/></root>)");
    g_UpgradeManager->Load(*Description(R"(<Node id="restaurant"><Vector id="locked_products">
        <Day><Product id="CAKE"/></Day></Vector></Node>)"));
    GetCurrentPlayer()->SetCurrentDayIndex(1);
    auto element = boost::make_shared<Qor2::PropertyNode>("", "Node");
    element->AddValue(new Qor2::PropertyValue("filename", "board.xml", true));
    element->AddValue(new Qor2::PropertyValue("gridx", "5", true));
    element->AddValue(new Qor2::PropertyValue("gridy", "5", true));

    auto* made = dynamic_cast<Appliance*>(g_ObjectManager->CreatePresetObject(*element, world.Get()));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(g_ObjectManager->GetAppliance("BOARD_1"), made);
    EXPECT_EQ(g_ObjectManager->GetAppliance(""), nullptr);
    EXPECT_EQ(g_ObjectManager->FindApplianceWithProduct("CAKE"), made);
    EXPECT_EQ(g_ObjectManager->FindProduct("MEAT"), made->GetProduct("MEAT"));
    EXPECT_EQ(g_ObjectManager->FindProduct("TEA"), nullptr);
    std::vector<const B2Sprite*> sparkling;
    for (const auto& sprite : g_ObjectManager->GetBlingSprites())
        sparkling.push_back(sprite.Get());
    // Comparing the whole list also proves that products available since day 0, such as the meat,
    // do not sparkle.
    EXPECT_EQ(sparkling, std::vector<const B2Sprite*> { made->GetProduct("CAKE") });
}

} // namespace
