// Product pictures: a product's variants share the plain product's picture.
#include "tests/game/world/SpriteKitTestSupport.h"

#include "game/service/IconManager.h"

namespace {

using SpriteKitTesting::SpriteKitFixture;

// One lookup per row: names and section go to the button or the icon search, as button says, and a
// null found means the search must come back empty.
struct IconCase {
    const char* label;
    std::vector<std::string> names;
    const char* section;
    bool button;
    // The picture found in "restaurant_0", or none.
    const char* found;
};

class IconManagerTest : public SpriteKitFixture { };

class ProductPictures : public IconManagerTest, public ::testing::WithParamInterface<IconCase> { };

// Names are cut from the end, and more than once if need be: "TEA_HOT_SWEET" has to lose two parts
// before PROD_ICON_TEA fits.
TEST_P(ProductPictures, FallBackByDroppingNameParts)
{
    const IconCase& row = GetParam();
    IconManager icons;
    const boost::shared_ptr<Qor2::Image> found
        = row.button ? icons.FindProductButton(row.names, row.section) : icons.FindProductIcon(row.names, row.section);
    // Shared pointers compare by address, so the icon manager must hand out the resource manager's
    // own image and not an equal copy.
    EXPECT_EQ(found, row.found ? Picture(row.found, "restaurant_0") : nullptr);
}

// The labels become part of the test names, so each must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(IconManager, ProductPictures,
    ::testing::Values(IconCase { "TheProductsOwnIcon", { "TEA" }, "restaurant_0", false, "PROD_ICON_TEA" },
        IconCase { "AStateSharesThePlainIcon", { "TEA_HOT" }, "restaurant_0", false, "PROD_ICON_TEA" },
        IconCase { "SeveralStatesToo", { "TEA_HOT_SWEET" }, "restaurant_0", false, "PROD_ICON_TEA" },
        IconCase { "AButtonLikewise", { "TEA_HOT" }, "restaurant_0", true, "PROD_BUT_TEA" },
        IconCase { "NoSectionIsTheRestaurants", { "TEA" }, "", true, "PROD_BUT_TEA" },
        IconCase { "AnUnknownProductHasNone", { "COFFEE" }, "restaurant_0", false, nullptr },
        IconCase { "IngredientsWithoutARecipeHaveNone", { "TEA", "MILK" }, "restaurant_0", false, nullptr },
        IconCase { "AnotherSectionHasNone", { "TEA" }, "ingame", false, nullptr }),
    [](const ::testing::TestParamInfo<IconCase>& info) { return std::string(info.param.label); });

TEST_F(IconManagerTest, TheDaysLevelMakesAndReleasesTheIconManager)
{
    MakeLevel();
    ASSERT_TRUE(g_IconManager);
    EXPECT_EQ(g_IconManager->GetProductIcon("TEA_COLD", ""), Picture("PROD_ICON_TEA", "restaurant_0"));
    // Taking the level out of the scene is enough to clear the global, so g_IconManager can be
    // used only while a level stands.
    scene->SetLevel(nullptr);
    EXPECT_FALSE(g_IconManager);
}

} // namespace
