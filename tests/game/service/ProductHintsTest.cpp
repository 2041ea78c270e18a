// The tutorial hints products raise: arrows at what the player needs next.
#include "tests/game/service/KitchenTestSupport.h"

#include "game/service/ProductHints.h"
#include "game/world/B2Sprite.h"

namespace {

using KitchenTesting::KitchenFixture;

// Each test files one appliance with its product, then clicks the product or drains its stock. It
// reads two results: the player's hint flag, which turns false once the hint has been raised, and
// the overhead offset of the sprite the hint points at. The restaurant index decides whether a
// hint applies, so each test sets it before it acts.
class ProductHintsTest : public KitchenFixture {
protected:
    // The appliance of that object id with the products, filed by the
    // object manager.
    Appliance* MakeKitchenObject(const std::string& id, const std::string& products)
    {
        // The same id ties together the description with the products, the preset file and its
        // objectid. Description and file must both be in place before CreatePresetObject runs.
        Define("<Node id=\"object_descriptions\"><Node id=\"" + id + "\"><Vector id=\"products\">" + products
            + "</Vector></Node></Node>");
        TestSupport::WriteTextFile(m_Folder + "/presets/" + id + ".xml",
            "<root><Appliance id=\"b2object\" image=\"BOARD\" objectid=\"" + id + "\"/></root>");
        auto element = boost::make_shared<Qor2::PropertyNode>("", "Node");
        element->AddValue(new Qor2::PropertyValue("filename", id + ".xml", true));
        element->AddValue(new Qor2::PropertyValue("gridx", "5", true));
        element->AddValue(new Qor2::PropertyValue("gridy", "5", true));
        // The cast gives null when the preset did not yield an Appliance.
        return dynamic_cast<Appliance*>(g_ObjectManager->CreatePresetObject(*element, world.Get()));
    }

    static bool MayShow(int32_t hint) { return GetCurrentPlayer()->ShouldShowHint(hint); }
};

TEST_F(ProductHintsTest, AMeatClickInTheGrillRestaurantPointsFirstWithOneArrowThenTheOtherThenNone)
{
    GetCurrentPlayer()->SetCurrentRestaurantIndex(2);
    Appliance* grill = MakeKitchenObject("rest2_grill", R"(<P name="MEAT"/>)");
    ASSERT_NE(grill, nullptr);
    B2Sprite* meat = grill->GetProduct("MEAT");
    ASSERT_NE(meat, nullptr);
    const Qor2::SmartPtr<Product> clicked(new Product("MEAT"));

    RunClickHints(*clicked);
    EXPECT_FALSE(MayShow(47));
    EXPECT_TRUE(MayShow(48));
    EXPECT_EQ(meat->GetOverheadX(), 20.0f);
    EXPECT_EQ(meat->GetOverheadY(), -5.0f);

    RunClickHints(*clicked);
    EXPECT_FALSE(MayShow(48));

    // Both spent: the next click changes nothing.
    meat->SetOverheadY(0.0f);
    // The first click left the offset at -5, so the zero set by hand shows whether a hint is
    // raised once more.
    RunClickHints(*clicked);
    EXPECT_EQ(meat->GetOverheadY(), 0.0f);
}

TEST_F(ProductHintsTest, TheSameClickElsewhereRaisesNothing)
{
    Appliance* grill = MakeKitchenObject("rest2_grill", R"(<P name="MEAT"/>)");
    const Qor2::SmartPtr<Product> clicked(new Product("MEAT"));
    // Compared with its own earlier value, so the test needs no fixed default.
    const float before = grill->GetProduct("MEAT")->GetOverheadY();
    GetCurrentPlayer()->SetCurrentRestaurantIndex(0);
    RunClickHints(*clicked);
    EXPECT_TRUE(MayShow(47));
    EXPECT_EQ(grill->GetProduct("MEAT")->GetOverheadY(), before);
}

TEST_F(ProductHintsTest, AStockHintFiresOnTheDecreaseThatEmptiesTheStockNotOnSettingIt)
{
    GetCurrentPlayer()->SetCurrentRestaurantIndex(1);
    Appliance* tree = MakeKitchenObject("rest1_apple_tree", R"(<P name="APPLE"/>)");
    ASSERT_NE(tree, nullptr);
    const Qor2::SmartPtr<Product> apple(new Product("APPLE"));
    // Setting the stock to 0 reaches empty without spending hint 67. From 2, the first decrease
    // leaves 1 and the hint unspent; the second goes from 1 to 0 and raises it.
    apple->SetStock(0);
    apple->SetStock(2);
    apple->DecStockBy(1);
    EXPECT_TRUE(MayShow(67));
    apple->DecStockBy(1);
    EXPECT_FALSE(MayShow(67));
    EXPECT_EQ(tree->GetOverheadY(), 80.0f);
}

} // namespace
