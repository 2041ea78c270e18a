// Order balloons drawn into their picture, and the customers' pictures
// loaded with the day's schedule, over pictures the test makes.
#include "tests/game/world/SpriteKitTestSupport.h"

#include "engine/core/PropertyStore.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageData.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourceObject.h"
#include "engine/resources/ResourceSection.h"
#include "game/service/Order.h"
#include "game/service/PeopleManager.h"

namespace {

using namespace SpriteKitTesting;

// Two different opaque colours, so that one sampled pixel tells which tile was drawn over it.
constexpr uint32_t kCentre = 0xFF102030;
constexpr uint32_t kEdge = 0xFF405060;

// Besides the kit's pictures: the balloon's tiles (centre and pointer in
// one colour, every other tile in another), the pay icon of mood 1 and the
// walking pictures of one customer type.
class OrderDraw : public SpriteKitFixture {
protected:
    // Pictures are written first, then the description that names them is added and loaded, and
    // the level is made last. The base SetUp has to come first because it provides the application
    // used here.
    void SetUp() override
    {
        SpriteKitFixture::SetUp();
        WriteRgba("edge.png", 16, 16, KitTesting::Solid(16, 16, kEdge));
        WriteRgba("centre.png", 16, 16, KitTesting::Solid(16, 16, kCentre));
        WriteRgba("pointer.png", 8, 16, KitTesting::Solid(8, 16, kCentre));
        WriteRgba("pay.png", 10, 6, KitTesting::Solid(10, 6, 0xFFF0C020));
        std::string ingame;
        // The eight outer tiles share one picture, so a pixel can tell border from centre but not
        // one border tile from another.
        for (const char* tile :
            { "TOPLEFT", "TOP", "TOPRIGHT", "LEFT", "RIGHT", "BOTTOMLEFT", "BOTTOM", "BOTTOMRIGHT" })
            ingame += Image(std::string("INGAME_ORDERBALLOON_") + tile, "edge.png");
        ingame += Image("INGAME_ORDERBALLOON_CENTER", "centre.png")
            + Image("INGAME_ORDERBALLOON_POINTER", "pointer.png") + Image("INGAME_PAY_ICON_MOOD_1", "pay.png");
        // The customer pictures get a section of their own, the one IsLoaded searches; the balloon
        // tiles and the pay icon go into "ingame".
        WriteText("customers.xml",
            "<root><Vector id=\"Sections\"><Section name=\"ingame\">" + ingame
                + "</Section><Section name=\"customers\">" + Image("INGAME_CUSTOMER_MALE_T_WALK_UP", "walk.png")
                + Image("INGAME_CUSTOMER_FEMALE_T_WALK_UP", "walk.png")
                + Image("INGAME_CUSTOMER_FEMALE_T_EAT_RIGHT", "walk.png") + "</Section></Vector></root>");
        application->GetResourceManager()->AddDescriptionFile("customers.xml");
        application->GetResourceManager()->LoadDescriptions();
        level = MakeLevel();
    }

    static std::string Image(const std::string& id, const char* file)
    {
        return "<Image id=\"" + id + "\" file=\"" + file + "\" padding=\"false\"/>";
    }

    // Asked of the section, which loads nothing.
    bool IsLoaded(const char* name) const
    {
        // A missing section or an unknown name also gives false, so a false answer means something
        // only when the same name later gives true.
        const auto section = application->GetResourceManager()->GetSection("customers");
        const auto resource = section ? section->GetResource(name) : nullptr;
        return resource && resource->IsLoaded();
    }

    // The balloon's pixel, read under a lock.
    static uint32_t Pixel(const Order& order, int32_t x, int32_t y)
    {
        // The failure value 0xDEADBEEF matches neither tile colour and its top byte is not zero,
        // so a failed lock fails the colour checks and the transparency check alike. The pixel is
        // copied out before Unlock, while the address is still covered by the lock.
        const boost::shared_ptr<Qor2::ImageFrame> frame = order.GetResourceImage()->GetFirstFrame();
        if (!frame->GetData()->Lock(true))
            return 0xDEADBEEF;
        const uint32_t pixel = *frame->GetPixelAddress(x, y);
        frame->GetData()->Unlock();
        return pixel;
    }

    // Places come in sibling order, so comparing the whole list checks the number of icons and
    // their sequence as well as their coordinates.
    static std::vector<std::pair<float, float>> IconPlaces(const Order& order)
    {
        std::vector<std::pair<float, float>> places;
        for (Qor2::GameNode* child = order.GetFirstChild(); child; child = child->GetNextSibling())
            places.emplace_back(child->GetX(), child->GetY());
        return places;
    }

    Level* level = nullptr;
};

TEST_F(OrderDraw, ATableOrderOfThreeFillsItsFrameAndPlacesItsIconsFromTheAnchor)
{
    const Qor2::SmartPtr<Order> order(new Order());
    // The anchor moves the icons' origin to the bottom centre of the 80 by 88 picture, which is
    // (40, 88). The layout place (8, 8) therefore becomes (-32, -80), (42, 8) becomes (2, -80) and
    // (8, 42) becomes (-32, -46).
    order->SetAnchorPointType(Qor2::ANCHOR_BOTTOM);
    order->SetProducts(false, 3, true, { "TEA", "TEA", "TEA" });
    ASSERT_TRUE(order->GetResourceImage());
    EXPECT_EQ(order->GetResourceImage()->GetWidth(), 80);
    EXPECT_EQ(order->GetResourceImage()->GetHeight(), 88);
    EXPECT_EQ(Pixel(*order, 40, 40), kCentre);
    EXPECT_EQ(Pixel(*order, 0, 0), kEdge);
    // The last pixel of the 80 by 80 frame; the remaining 8 rows of the picture's 88 belong to the
    // pointer.
    EXPECT_EQ(Pixel(*order, 79, 79), kEdge);
    // Below the frame only the pointer is drawn.
    EXPECT_EQ(Pixel(*order, 40, 84), kCentre);
    // Shifting by 24 leaves the alpha byte, so this expects full transparency beside the pointer
    // whatever the colour bytes hold.
    EXPECT_EQ(Pixel(*order, 10, 84) >> 24, 0u);
    // Icons from (8, 8), 34 apart, measured from the balloon's bottom centre.
    EXPECT_EQ(IconPlaces(*order), (std::vector<std::pair<float, float>> { { -32, -80 }, { 2, -80 }, { -32, -46 } }));

    // Holding the old picture keeps its address from being reused, which makes the pointer
    // comparison below meaningful. It also means that a use count of 1 is this variable alone.
    const boost::shared_ptr<Qor2::Image> first = order->GetResourceImage();
    order->Clear();
    order->Draw();
    EXPECT_NE(order->GetResourceImage(), first);
    EXPECT_EQ(first.use_count(), 1) << "a new drawing lets go of the last picture";
}

TEST_F(OrderDraw, AnEmptyOrderShowsThePayIconOnlyWhenItAsksForMoney)
{
    // No anchor is set here, so the icon's place is its offset from the top left. The 10 by 6 icon
    // is centred in the 80 by 48 frame above the pointer: (80 - 10) / 2 = 35 and (48 - 6) / 2 =
    // 21.
    const Qor2::SmartPtr<Order> order(new Order());
    order->SetMoodIndicator(1);
    order->Draw();
    EXPECT_EQ(order->GetResourceImage()->GetWidth(), 80);
    EXPECT_EQ(order->GetResourceImage()->GetHeight(), 56);
    EXPECT_EQ(IconPlaces(*order), (std::vector<std::pair<float, float>> { { 35, 21 } }));
    // The second drawing must also remove the icon the first one added, or the child list would
    // not be empty.
    order->SetMoneyOrder(false);
    order->Draw();
    EXPECT_TRUE(IconPlaces(*order).empty());
}

// A happy group sets its mood on the order, above the variations drawn.
TEST_F(OrderDraw, AMoodAboveThePayVariationsShowsTheHighestVariation)
{
    // Two variations make 1 the highest mood that can be drawn, so mood 4 falls back to the mood 1
    // icon, the one pay icon the fixture describes.
    SetConstant("PAY_VARIATIONS", "Integer", "2");
    const Qor2::SmartPtr<Order> order(new Order());
    order->SetMoodIndicator(4);
    order->Draw();
    ASSERT_EQ(IconPlaces(*order).size(), 1u);
    // The size check above guarantees a first child to cast; width 10 identifies pay.png.
    EXPECT_EQ(static_cast<Qor2::Sprite*>(order->GetFirstChild())->GetResourceImage()->GetWidth(), 10);
    EXPECT_EQ(order->GetMoodIndicator(), 4) << "the group's value stays as set";
}

TEST_F(OrderDraw, TheDaysCustomerPicturesAreLoadedWithItsSchedule)
{
    EXPECT_FALSE(IsLoaded("INGAME_CUSTOMER_MALE_T_WALK_UP"));
    Qor2::PropertyStore day;
    ASSERT_TRUE(day.ParseText(R"(<root><Vector id="spawn_description"><S place="table" type="T"/></Vector></root>)"));
    // The record gives a type but no sex, and the pictures of both are expected. Reading the
    // schedule is enough to load them: no customer is created here.
    g_PeopleManager->ReadSpawnDescriptions(0, *day.GetPropertyVector("spawn_description"));
    EXPECT_TRUE(IsLoaded("INGAME_CUSTOMER_MALE_T_WALK_UP"));
    EXPECT_TRUE(IsLoaded("INGAME_CUSTOMER_FEMALE_T_WALK_UP"));
    EXPECT_TRUE(IsLoaded("INGAME_CUSTOMER_FEMALE_T_EAT_RIGHT"));
}

} // namespace
